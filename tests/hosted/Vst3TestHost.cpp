/*
 * Drives a VST3 plug-in from a test the way a separate host would. Impl loads the module once and
 * creates and connects the component and the edit controller. It is also the controller's
 * component handler, and it runs process() on a thread of its own. Parameter values meet in a
 * shadow guarded by dataLock: UI-side calls and handler callbacks queue changes into pendingInput,
 * which each block swaps out, and each block's output changes mark values for idle() to write into
 * the controller. HostCall labels every call into the plug-in so each handler callback is recorded
 * with the call it came from and whether processLock was held.
 */
#include "Vst3TestHost.h"

#include "ParameterInfo.h"
#include "Vst3ParameterChanges.h"
#include "Vst3RunLoopFrame.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <mutex>
#include <random>
#include <sstream>
#include <thread>

using namespace Steinberg;
using namespace vst3host;

namespace
{
// The call of the host's into the plug-in that this thread is inside, if
// any, and whether the thread holds the host's process lock.
thread_local const char* currentHostCall = nullptr;
// Checked by restartComponent so that a thread already holding processLock never locks it again,
// since std::mutex is not recursive; also copied into every recorded HandlerCall.
thread_local bool holdsProcessLock = false;

// Waits a while for the lock, never for good (a host waiting for its own
// lock would freeze the test). Tries in steps: ThreadSanitizer does not see
// a timed lock.
bool tryLockFor(std::unique_lock<std::mutex>& lock, std::chrono::milliseconds most)
{
    // Polling every 200 microseconds, a 3 s limit gives roughly 15000 tries; on false the lock is
    // not owned, so the caller must not unlock it.
    const auto deadline = std::chrono::steady_clock::now() + most;
    while (! lock.try_lock())
    {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return true;
}

// Marks the thread as inside a call of the host's into the plug-in and,
// where the host does so, holds the process lock for it.
class HostCall
{
public:
    // Saving the outer label lets nested HostCalls restore it on destruction; with takeLock false
    // only the label changes and holdsProcessLock is left as it was.
    HostCall(std::mutex& lock, const char* what, bool takeLock = true)
        : lock(takeLock ? &lock : nullptr), outerCall(currentHostCall)
    {
        if (this->lock != nullptr)
        {
            this->lock->lock();
            holdsProcessLock = true;
        }
        currentHostCall = what;
    }
    ~HostCall()
    {
        currentHostCall = outerCall;
        if (lock != nullptr)
        {
            holdsProcessLock = false;
            lock->unlock();
        }
    }

private:
    // Null when no lock was taken, so the destructor unlocks only what the constructor locked.
    std::mutex* lock;
    const char* outerCall;
};

using ModuleEntryFunction = bool (*)(void*);
using GetFactoryFunction = IPluginFactory* (*) ();

// The module stays loaded for the life of the program, as JUCE's host keeps
// it too: a JUCE plug-in's threads may outlive an instance briefly.
void* loadModule(const std::string& binary)
{
    // Shared by every host in the program: a path already loaded returns its handle without
    // calling ModuleEntry again, and no handle is ever closed.
    static std::mutex mutex;
    static std::vector<std::pair<std::string, void*>> loaded;
    const std::lock_guard<std::mutex> lock(mutex);
    for (const auto& [path, handle] : loaded)
        if (path == binary)
            return handle;
    // RTLD_NOW resolves every symbol here, so an unresolved one fails with dlerror's text instead
    // of at a later call.
    void* handle = dlopen(binary.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr)
    {
        ADD_FAILURE() << "cannot load " << binary << ": " << dlerror();
        return nullptr;
    }
    // On failure the handle is not added to loaded, so a later host with the same path runs dlopen
    // and ModuleEntry again.
    const auto entry = reinterpret_cast<ModuleEntryFunction>(dlsym(handle, "ModuleEntry"));
    if (entry == nullptr || ! entry(handle))
    {
        ADD_FAILURE() << "ModuleEntry failed";
        return nullptr;
    }
    loaded.emplace_back(binary, handle);
    return handle;
}

// For example flags 0x11 (17) gives "restartComponent 0x11", hex without leading zeros.
std::string flagsText(int32 flags)
{
    std::ostringstream text;
    text << "restartComponent 0x" << std::hex << flags;
    return text.str();
}
} // namespace

// setUp passes this object to setComponentHandler, so its callbacks can arrive on any thread the
// plug-in calls from, including the audio thread.
struct Vst3TestHost::Impl : public Vst::IComponentHandler
{
    TEST_HOST_UNKNOWN(Vst::IComponentHandler)

    const std::thread::id hostThread = std::this_thread::get_id();
    // The SDK's host context counts no references: the host owns it, and it
    // outlives the plug-in's objects (declared before them).
    std::unique_ptr<Vst::HostApplication> hostContext;
    IPtr<IPluginFactory> factory;
    IPtr<Vst::IComponent> component;
    IPtr<Vst::IAudioProcessor> processor;
    IPtr<Vst::IEditController> controller;
    IPtr<Vst::IConnectionPoint> componentPoint, controllerPoint;
    // Set only as setUp's last step; any failed ASSERT returns from setUp early and leaves it
    // false, which makes the public calls do nothing.
    bool valid = false;

    // ids[i] is the ID of the plug-in's parameter i; the program-change parameter is left out, so
    // it has no index here.
    std::vector<Vst::ParamID> ids; // by the plug-in's parameter index
    Vst::ParamID programId = Vst::kNoParamId;

    // Ardour's _process_lock: held by the host around every call it makes.
    std::mutex processLock;

    // The shadow and the next block's input changes (a lock of their own, so
    // that a component handler call on any thread can reach them).
    mutable std::mutex dataLock;
    // shadowValues and controllerNeedsValue run parallel to ids; a true flag means idle still has
    // to write that shadow value into the controller.
    std::vector<double> shadowValues;
    std::vector<bool> controllerNeedsValue;
    // Collects changes between blocks; runAudio swaps it out as the block's input.
    ParameterChanges pendingInput;

    mutable std::mutex callsLock;
    std::vector<HandlerCall> calls;

    ViewFrame frame;
    IPtr<IPlugView> view;
    std::unique_ptr<juce::Component> viewParent;

    std::thread audioThread;
    // Both the audio loop's condition and the guard that keeps startAudio from starting a second
    // thread.
    std::atomic<bool> audioRunning { false };
    // Counts only blocks actually processed, not those skipped while processLock was taken.
    std::atomic<int> blocks { 0 };
    unsigned seed;

    explicit Impl(unsigned seed) : seed(seed) {}

    // Linear search; -1 for any ID not in ids, including programId.
    int indexOf(Vst::ParamID id) const
    {
        for (size_t i = 0; i < ids.size(); ++i)
            if (ids[i] == id)
                return (int) i;
        return -1;
    }

    void record(std::string what)
    {
        const std::lock_guard<std::mutex> lock(callsLock);
        // during is empty outside any host call; onHostThread compares with the thread that
        // constructed Impl.
        calls.push_back({ std::move(what), currentHostCall != nullptr ? currentHostCall : "",
                          std::this_thread::get_id() == hostThread, currentHostCall != nullptr, holdsProcessLock });
    }

    // --- the component handler ---

    tresult PLUGIN_API beginEdit(Vst::ParamID id) override
    {
        record("beginEdit " + std::to_string(id));
        return kResultOk;
    }

    tresult PLUGIN_API performEdit(Vst::ParamID id, Vst::ParamValue value) override
    {
        record("performEdit " + std::to_string(id));
        // Ardour sets its shadow and sends the value on to the processor.
        const std::lock_guard<std::mutex> lock(dataLock);
        // Unknown IDs, such as the program parameter, are recorded above but change neither the
        // shadow nor the next block.
        const int index = indexOf(id);
        if (index >= 0)
        {
            shadowValues[(size_t) index] = value;
            int32 at = 0;
            // The value enters the next block's input at sample offset 0.
            pendingInput.addParameterData(id, at)->addPoint(0, value, at);
        }
        return kResultOk;
    }

    tresult PLUGIN_API endEdit(Vst::ParamID id) override
    {
        record("endEdit " + std::to_string(id));
        return kResultOk;
    }

    tresult PLUGIN_API restartComponent(int32 flags) override
    {
        record(flagsText(flags));
        // Any other flags are only recorded.
        if ((flags & Vst::kParamValuesChanged) == 0)
            return kResultOk;
        if (holdsProcessLock)
            return kResultOk; // Ardour would wait for its own lock here: recorded, never waited for
        std::unique_lock<std::mutex> lock(processLock, std::defer_lock);
        // If another thread keeps processLock for over 3 s the re-read is skipped, and a marker
        // call is recorded so the test can see it.
        if (! tryLockFor(lock, std::chrono::seconds(3)))
        {
            record("restartComponent could not take the process lock");
            return kResultOk;
        }
        // Setting these thread-locals makes any handler call made from inside getParamNormalized
        // record as under the lock, labelled by the outer host call when there is one.
        holdsProcessLock = true;
        const char* outerCall = currentHostCall;
        currentHostCall = outerCall != nullptr ? outerCall : "getParamNormalized";
        updateShadowFromController();
        currentHostCall = outerCall;
        holdsProcessLock = false;
        return kResultOk;
    }

    // Ardour's update_shadow_data: every value the controller holds that the
    // shadow does not goes to the shadow and to the processor.
    void updateShadowFromController()
    {
        // The controller is read before dataLock is taken: a performEdit callback made during
        // getParamNormalized takes dataLock itself, and the mutex is not recursive.
        std::vector<double> values;
        for (const auto id : ids)
            values.push_back(controller->getParamNormalized(id));
        const std::lock_guard<std::mutex> lock(dataLock);
        // Only differing values are queued: if just parameter 3 differs, the next block gets one
        // change.
        for (size_t i = 0; i < ids.size(); ++i)
            if (shadowValues[i] != values[i])
            {
                shadowValues[i] = values[i];
                int32 at = 0;
                pendingInput.addParameterData(ids[i], at)->addPoint(0, values[i], at);
            }
    }

    // --- set-up ---

    void setUp(const std::string& binary)
    {
        // Each ASSERT below returns from setUp alone; the destructor's shutDown still tears down
        // whatever was created before the failure.
        void* module = loadModule(binary);
        if (module == nullptr)
            return;
        const auto getFactory = reinterpret_cast<GetFactoryFunction>(dlsym(module, "GetPluginFactory"));
        ASSERT_NE(getFactory, nullptr);
        factory = owned(getFactory());
        ASSERT_NE(factory, nullptr);

        hostContext = std::make_unique<Vst::HostApplication>();
        // Takes the first class of the audio effect category that creates an IComponent.
        for (int32 i = 0; i < factory->countClasses() && component == nullptr; ++i)
        {
            PClassInfo info;
            if (factory->getClassInfo(i, &info) != kResultOk || std::string(info.category) != kVstAudioEffectClass)
                continue;
            Vst::IComponent* created = nullptr;
            if (factory->createInstance(info.cid, Vst::IComponent::iid, reinterpret_cast<void**>(&created))
                == kResultOk)
                component = owned(created);
        }
        ASSERT_NE(component, nullptr) << "no audio module class";
        ASSERT_EQ(component->initialize(hostContext.get()), kResultOk);

        TUID controllerCid;
        ASSERT_EQ(component->getControllerClassId(controllerCid), kResultOk);
        Vst::IEditController* createdController = nullptr;
        ASSERT_EQ(factory->createInstance(controllerCid, Vst::IEditController::iid,
                                          reinterpret_cast<void**>(&createdController)),
                  kResultOk);
        controller = owned(createdController);
        ASSERT_EQ(controller->initialize(hostContext.get()), kResultOk);
        ASSERT_EQ(controller->setComponentHandler(this), kResultOk);

        componentPoint = FUnknownPtr<Vst::IConnectionPoint>(component);
        controllerPoint = FUnknownPtr<Vst::IConnectionPoint>(controller);
        ASSERT_TRUE(componentPoint != nullptr && controllerPoint != nullptr);
        componentPoint->connect(controllerPoint);
        controllerPoint->connect(componentPoint);

        {
            // The controller is given the component's state once so it starts from the component's
            // values before the shadow is read from it.
            MemoryStream stream;
            ASSERT_EQ(component->getState(&stream), kResultOk);
            // getState leaves the position at the end, so the stream is rewound before the
            // controller reads it.
            stream.seek(0, IBStream::kIBSeekSet, nullptr);
            controller->setComponentState(&stream);
        }

        const int32 count = controller->getParameterCount();
        for (int32 i = 0; i < count; ++i)
        {
            Vst::ParameterInfo info {};
            ASSERT_EQ(controller->getParameterInfo(i, info), kResultOk);
            // The program parameter is kept apart; other parameters beyond kNumParameters are
            // ignored, and the rest are checked by name in order against parameterInfo.
            if ((info.flags & Vst::ParameterInfo::kIsProgramChange) != 0)
                programId = info.id;
            else if ((int) ids.size() < kNumParameters)
            {
                const juce::String title(
                    juce::CharPointer_UTF16(reinterpret_cast<const juce::CharPointer_UTF16::CharType*>(info.title)));
                EXPECT_EQ(title, juce::String(parameterInfo[ids.size()].name)) << "parameter " << ids.size();
                ids.push_back(info.id);
            }
        }
        ASSERT_EQ((int) ids.size(), kNumParameters);
        ASSERT_NE(programId, Vst::kNoParamId) << "no program parameter";
        for (const auto id : ids)
            shadowValues.push_back(controller->getParamNormalized(id));
        // All false: right after set-up the shadow equals the controller.
        controllerNeedsValue.assign(ids.size(), false);

        processor = FUnknownPtr<Vst::IAudioProcessor>(component);
        ASSERT_NE(processor, nullptr);
        Vst::SpeakerArrangement stereoIn = Vst::SpeakerArr::kStereo, stereoOut = Vst::SpeakerArr::kStereo;
        ASSERT_EQ(processor->setBusArrangements(&stereoIn, 1, &stereoOut, 1), kResultOk);
        component->activateBus(Vst::kAudio, Vst::kInput, 0, true);
        component->activateBus(Vst::kAudio, Vst::kOutput, 0, true);
        // Event buses are activated only when the plug-in has any in that direction.
        for (const auto direction : { Vst::kInput, Vst::kOutput })
            if (component->getBusCount(Vst::kEvent, direction) > 0)
                component->activateBus(Vst::kEvent, direction, 0, true);
        // Maximum block 512 at 44100 Hz, matching runAudio's buffer sizes and the top of its
        // block-size range.
        Vst::ProcessSetup setup { Vst::kRealtime, Vst::kSample32, 512, 44100.0 };
        ASSERT_EQ(processor->setupProcessing(setup), kResultOk);
        ASSERT_EQ(component->setActive(true), kResultOk);
        processor->setProcessing(true);
        valid = true;
    }

    // --- the audio thread ---

    void runAudio()
    {
        // The seed makes the sequence of block sizes repeatable.
        std::mt19937 random(seed);
        std::uniform_int_distribution<int> blockSize(64, 512);
        // Sized for the largest block; the inputs are never written, so the plug-in always gets
        // silence.
        std::vector<float> left(512), right(512), outLeft(512), outRight(512);
        ParameterChanges input, output;
        Vst::ProcessContext context {};
        context.sampleRate = 44100.0;
        context.tempo = 120.0;
        context.state = Vst::ProcessContext::kTempoValid;

        while (audioRunning.load())
        {
            const int samples = blockSize(random);
            if (processLock.try_lock()) // Ardour skips the block while the UI thread holds the lock
            {
                holdsProcessLock = true;
                currentHostCall = "process";
                {
                    const std::lock_guard<std::mutex> lock(dataLock);
                    // The block gets everything queued since the last one; the previous block's
                    // changes, swapped into pendingInput, are dropped by the clear.
                    std::swap(input, pendingInput);
                    pendingInput.clear();
                }
                output.clear();
                float* inChannels[] = { left.data(), right.data() };
                float* outChannels[] = { outLeft.data(), outRight.data() };
                Vst::AudioBusBuffers inBus {}, outBus {};
                inBus.numChannels = 2;
                inBus.channelBuffers32 = inChannels;
                outBus.numChannels = 2;
                outBus.channelBuffers32 = outChannels;
                Vst::ProcessData data;
                data.processMode = Vst::kRealtime;
                data.symbolicSampleSize = Vst::kSample32;
                data.numSamples = samples;
                data.numInputs = 1;
                data.numOutputs = 1;
                data.inputs = &inBus;
                data.outputs = &outBus;
                data.inputParameterChanges = &input;
                data.outputParameterChanges = &output;
                data.processContext = &context;
                processor->process(data);
                // Advances only for processed blocks, so a skipped block does not move project
                // time.
                context.projectTimeSamples += samples;
                // Done before unlocking, so setParameter, which takes processLock, never runs
                // between a block and its shadow update.
                takeOutputChanges(output);
                currentHostCall = nullptr;
                holdsProcessLock = false;
                processLock.unlock();
                ++blocks;
            }
            // Sleeps about one block's duration even when the block was skipped: 441 samples gives
            // 10000 microseconds.
            std::this_thread::sleep_for(std::chrono::microseconds(samples * 1000000 / 44100));
        }
    }

    // The last point of each output queue goes to the shadow; the UI
    // thread's idle passes it on to the controller.
    void takeOutputChanges(ParameterChanges& output)
    {
        const std::lock_guard<std::mutex> lock(dataLock);
        // Queues of unknown IDs or with no points are skipped.
        for (int32 q = 0; q < output.getParameterCount(); ++q)
        {
            auto* queue = output.getParameterData(q);
            const int index = indexOf(queue->getParameterId());
            int32 offset = 0;
            Vst::ParamValue value = 0;
            if (index < 0 || queue->getPointCount() == 0
                || queue->getPoint(queue->getPointCount() - 1, offset, value) != kResultOk)
                continue;
            // Only a changed value is flagged, so idle writes each change to the controller once.
            if (shadowValues[(size_t) index] != value)
            {
                shadowValues[(size_t) index] = value;
                controllerNeedsValue[(size_t) index] = true;
            }
        }
    }
};

std::string Vst3TestHost::binaryToTest()
{
    const char* other = std::getenv("ZELVINO_TEST_VST3_BINARY");
    // An empty variable counts as unset.
    return other != nullptr && *other != 0 ? other : ZELVINO_VST3_BINARY;
}

Vst3TestHost::Vst3TestHost(const std::string& binary, unsigned seed) : impl(std::make_unique<Impl>(seed))
{
    impl->setUp(binary);
}

Vst3TestHost::~Vst3TestHost()
{
    shutDown();
}

bool Vst3TestHost::isValid() const
{
    return impl->valid;
}

void Vst3TestHost::startAudio()
{
    // exchange returns the old value, so a second startAudio while running does nothing.
    if (! impl->valid || impl->audioRunning.exchange(true))
        return;
    impl->audioThread = std::thread([this] { impl->runAudio(); });
}

void Vst3TestHost::stopAudio()
{
    // Joins only when a thread was running, so stopping twice is harmless.
    if (impl->audioRunning.exchange(false))
        impl->audioThread.join();
}

int Vst3TestHost::blocksProcessed() const
{
    return impl->blocks.load();
}

void Vst3TestHost::setProgram(int program)
{
    if (! impl->valid)
        return;
    const HostCall call(impl->processLock, "setParamNormalized (program)");
    // For example program 64 gives 64/127 ≈ 0.504; the shadow is untouched because programId is
    // not in ids.
    const double value = double(program) / 127.0;
    {
        const std::lock_guard<std::mutex> lock(impl->dataLock);
        int32 at = 0;
        impl->pendingInput.addParameterData(impl->programId, at)->addPoint(0, value, at);
    }
    impl->controller->setParamNormalized(impl->programId, value);
}

// Ardour's set_parameter: the value goes to the processor with the next
// block and to the shadow; the controller hears of it from the UI thread's
// idle. Ardour makes it between blocks (on its process thread), so the
// process lock is held: no block that ends later reports an older value.
void Vst3TestHost::setParameter(int index, double normalised)
{
    if (! impl->valid)
        return;
    // Locks are taken processLock first, then dataLock, the same order as runAudio and the
    // HostCall users, so no two threads wait on each other.
    const std::lock_guard<std::mutex> betweenBlocks(impl->processLock);
    const std::lock_guard<std::mutex> lock(impl->dataLock);
    int32 at = 0;
    // index is used unchecked, so it must be in 0..kNumParameters-1.
    impl->pendingInput.addParameterData(impl->ids[(size_t) index], at)->addPoint(0, normalised, at);
    impl->shadowValues[(size_t) index] = normalised;
    impl->controllerNeedsValue[(size_t) index] = true;
}

std::vector<char> Vst3TestHost::componentState()
{
    if (! impl->valid)
        return {};
    const HostCall call(impl->processLock, "getState");
    MemoryStream stream;
    if (impl->component->getState(&stream) != kResultOk)
        return {};
    // Returns an empty vector when the host is not valid or getState fails.
    return std::vector<char>(stream.getData(), stream.getData() + stream.getSize());
}

void Vst3TestHost::restoreState(const std::vector<char>& state)
{
    if (! impl->valid)
        return;
    // The copy gives a non-const buffer; each stream below wraps it and reads from its start.
    std::vector<char> bytes(state);
    {
        const HostCall call(impl->processLock, "setState"); // no block runs meanwhile
        MemoryStream stream(bytes.data(), (TSize) bytes.size());
        impl->component->setState(&stream);
    }
    {
        const HostCall call(impl->processLock, "setComponentState", false);
        MemoryStream stream(bytes.data(), (TSize) bytes.size());
        impl->controller->setComponentState(&stream);
    }
    // Re-read under the lock, so handler calls made during it record as under processLock.
    const HostCall call(impl->processLock, "getParamNormalized");
    impl->updateShadowFromController();
}

void Vst3TestHost::idle(int milliseconds)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    // A do-while makes at least one pass even for 0 ms; each pass sleeps min(milliseconds, 5), so
    // idle(2) sleeps 2 ms per pass.
    do
    {
        if (impl->valid)
        {
            const HostCall call(impl->processLock, "setParamNormalized (idle)");
            // Values are collected under dataLock and sent after it is released, because
            // setParamNormalized may call back into performEdit, which takes dataLock.
            std::vector<std::pair<Vst::ParamID, double>> toController;
            {
                const std::lock_guard<std::mutex> lock(impl->dataLock);
                for (size_t i = 0; i < impl->ids.size(); ++i)
                    if (impl->controllerNeedsValue[i])
                    {
                        impl->controllerNeedsValue[i] = false;
                        toController.emplace_back(impl->ids[i], impl->shadowValues[i]);
                    }
            }
            for (const auto& [id, value] : toController)
                impl->controller->setParamNormalized(id, value);
        }
        if (impl->view != nullptr)
            impl->frame.serve();
        std::this_thread::sleep_for(std::chrono::milliseconds(std::min(milliseconds, 5)));
    } while (std::chrono::steady_clock::now() < end);
}

bool Vst3TestHost::openEditor()
{
    if (! impl->valid || impl->view != nullptr)
        return false;
    const HostCall call(impl->processLock, "createView", false);
    impl->view = owned(impl->controller->createView(Vst::ViewType::kEditor));
    if (impl->view == nullptr || impl->view->isPlatformTypeSupported(kPlatformTypeX11EmbedWindowID) != kResultTrue)
        return false;
    ViewRect size;
    impl->view->getSize(&size);
    impl->viewParent = std::make_unique<juce::Component>();
    // Each size is at least 1 pixel, so a zero-sized view still gets a parent window.
    impl->viewParent->setBounds(200, 100, std::max(1, size.getWidth()), std::max(1, size.getHeight()));
    impl->viewParent->setVisible(true);
    impl->viewParent->addToDesktop(0);
    // The frame is set before attached, so the plug-in can use the host's run loop as soon as it
    // is attached.
    impl->view->setFrame(&impl->frame);
    // The X11 window ID is passed as a pointer-sized value.
    const auto parent = (void*) (juce::pointer_sized_uint) impl->viewParent->getWindowHandle();
    return impl->view->attached(parent, kPlatformTypeX11EmbedWindowID) == kResultOk;
}

void Vst3TestHost::closeEditor()
{
    if (impl->view == nullptr)
        return;
    {
        const HostCall call(impl->processLock, "removed", false);
        impl->view->removed();
        impl->view->setFrame(nullptr);
    }
    // The view is released before its parent window is destroyed.
    impl->view = nullptr;
    impl->viewParent = nullptr;
}

std::vector<double> Vst3TestHost::shadow() const
{
    const std::lock_guard<std::mutex> lock(impl->dataLock);
    return impl->shadowValues;
}

std::vector<Vst3TestHost::HandlerCall> Vst3TestHost::handlerCalls() const
{
    const std::lock_guard<std::mutex> lock(impl->callsLock);
    return impl->calls;
}

void Vst3TestHost::shutDown()
{
    // The editor and the audio thread stop first, so no block or view call runs during
    // termination.
    closeEditor();
    stopAudio();
    // Returns early once torn down, so an explicit shutDown followed by the destructor's is
    // harmless.
    if (impl->controller == nullptr && impl->component == nullptr)
        return;
    {
        const HostCall call(impl->processLock, "shutting down");
        // Only a fully set-up host was activated, so only then is it deactivated.
        if (impl->valid)
        {
            impl->processor->setProcessing(false);
            impl->component->setActive(false);
        }
        if (impl->componentPoint != nullptr && impl->controllerPoint != nullptr)
        {
            impl->componentPoint->disconnect(impl->controllerPoint);
            impl->controllerPoint->disconnect(impl->componentPoint);
        }
        if (impl->controller != nullptr)
        {
            // The handler is cleared before terminate, so the controller no longer calls back into
            // Impl.
            impl->controller->setComponentHandler(nullptr);
            impl->controller->terminate();
        }
        if (impl->component != nullptr)
            impl->component->terminate();
    }
    impl->valid = false;
    impl->componentPoint = nullptr;
    impl->controllerPoint = nullptr;
    impl->processor = nullptr;
    impl->controller = nullptr;
    impl->component = nullptr;
    // The factory goes last, after every object it created; hostContext stays until Impl is
    // destroyed.
    impl->factory = nullptr;
}
