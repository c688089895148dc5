// When and with which values the host hears of values that the processor
// sets itself. VST2 and the standalone program: at once on the message thread
// and inside the block; from any other thread (a host's own thread) only with
// the next block, and then with the values the parameters hold by then. VST3:
// never inside the call that made the change; values with the next block, and
// values and the program from the message thread once the call has returned
// and a block has begun since, when the message thread is the host's.
#include "MessageLoop.h"
#include "ProcessorFixture.h"

#include <algorithm>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <utility>

namespace
{
struct HeardChanges : juce::AudioProcessorListener
{
    void audioProcessorParameterChanged(juce::AudioProcessor*, int index, float value) override
    {
        values.emplace_back(index, value);
    }
    void audioProcessorChanged(juce::AudioProcessor*, const ChangeDetails& details) override
    {
        programChanges += details.programChanged ? 1 : 0;
    }

    std::vector<std::pair<int, float>> values;
    int programChanges = 0;
};

class HostAnnouncementTest : public ProcessorTest
{
protected:
    // This test's thread becomes the message thread.
    const juce::ScopedJuceInitialiser_GUI messageManager;
};

TEST_F(HostAnnouncementTest, ChangesFromAnotherThreadReachTheHostWithTheNextBlockAsTheyAreThen)
{
    auto processor = makeProcessor();
    processor->prepareToPlay(44100.0, 64);
    HeardChanges heard;
    processor->addListener(&heard);

    std::thread([&] { processor->setCurrentProgram(3); }).join(); // "Just springs"
    EXPECT_TRUE(heard.values.empty());
    EXPECT_EQ(heard.programChanges, 0);
    EXPECT_EQ(processor->getXvqParameter(kModeSelect)->getStep(), 11);

    // The host edits a value before the next block, as hosts do: the program's
    // value of that parameter is never announced, the edit is.
    processor->getXvqParameter(kReverbVolume)->setValue(valueOfStep(90, 127));
    runBlock(*processor);
    EXPECT_EQ(heard.programChanges, 1);
    std::vector<std::pair<int, float>> expected;
    for (int i = 0; i < kNumParameters; ++i)
        expected.emplace_back(i, processor->getXvqParameter(i)->getValue());
    EXPECT_EQ(heard.values, expected);
    EXPECT_EQ(heard.values[kReverbVolume].second, valueOfStep(90, 127));

    heard.values.clear();
    runBlock(*processor);
    EXPECT_TRUE(heard.values.empty()) << "announced once";
    EXPECT_EQ(heard.programChanges, 1);
    processor->removeListener(&heard);
}

TEST_F(HostAnnouncementTest, ChangesOnTheMessageThreadAndInTheBlockReachTheHostAtOnce)
{
    auto processor = makeProcessor();
    processor->prepareToPlay(44100.0, 64);
    processor->setGlobalSetting(kReceiveMidiProgram, 1);
    HeardChanges heard;
    processor->addListener(&heard);

    processor->setCurrentProgram(3);
    EXPECT_EQ(heard.programChanges, 1);
    EXPECT_EQ(heard.values.size(), 2u * kNumParameters) << "defaults, then the program's values";

    heard.values.clear();
    runBlock(*processor, { juce::MidiMessage::programChange(1, 8) });
    EXPECT_EQ(heard.programChanges, 2);
    EXPECT_EQ(heard.values.size(), 2u * kNumParameters);

    heard.values.clear();
    runBlock(*processor);
    EXPECT_TRUE(heard.values.empty());
    processor->removeListener(&heard);
}

// A restored state is announced like a program; its program number too, when
// it differs, so that a JUCE client's older number cannot select that program
// again.
TEST_F(HostAnnouncementTest, AStateRestoredOnAnotherThreadIsAnnouncedByTheNextBlock)
{
    auto processor = makeProcessor();
    processor->prepareToPlay(44100.0, 64);
    processor->setCurrentProgram(5);
    juce::MemoryBlock state;
    processor->getStateInformation(state);
    processor->setCurrentProgram(3);

    HeardChanges heard;
    processor->addListener(&heard);
    std::thread([&] { processor->setStateInformation(state.getData(), (int) state.getSize()); }).join();
    EXPECT_TRUE(heard.values.empty());
    runBlock(*processor);
    EXPECT_EQ(heard.programChanges, 1);
    EXPECT_EQ(heard.values.size(), size_t(kNumParameters));
    EXPECT_EQ(processor->getCurrentProgram(), 5);
    processor->removeListener(&heard);
}
// A processor made as JUCE's VST3 client makes it.
class Vst3AnnouncementTest : public HostAnnouncementTest
{
protected:
    std::unique_ptr<Processor> makeVst3Processor()
    {
        juce::AudioProcessor::setTypeOfNextNewPlugin(juce::AudioProcessor::wrapperType_VST3);
        auto processor = makeProcessor();
        juce::AudioProcessor::setTypeOfNextNewPlugin(juce::AudioProcessor::wrapperType_Undefined);
        return processor;
    }

    static void pumpMessages(int ms) { runMessagesFor(ms); }
};

// The host selects a program, restores a state, and a MIDI program change
// arrives in a block: nothing reaches the client while the host's call or
// the block is running but the values at the end of the block; once the
// message thread (here the host's: the test's own) has run and another block
// has begun, every value and then the program follow.
TEST_F(Vst3AnnouncementTest, NothingInsideTheHostsCallValuesWithTheBlockEverythingFromTheHostsThreadAfterIt)
{
    auto processor = makeVst3Processor();
    ASSERT_EQ(processor->wrapperType, juce::AudioProcessor::wrapperType_VST3);
    processor->prepareToPlay(44100.0, 64);
    processor->setGlobalSetting(kReceiveMidiProgram, 1);
    juce::MemoryBlock state;
    processor->setCurrentProgram(5);
    processor->getStateInformation(state);
    pumpMessages(50);

    struct Case
    {
        const char* what;
        std::function<void()> hostCall;
        int program;
    };
    const Case cases[] = {
        { "MIDI program change", [&] { runBlock(*processor, { juce::MidiMessage::programChange(1, 8) }); }, 8 },
        { "program list", [&] { processor->setCurrentProgram(3); }, 3 },
        // Last: for 200 ms after it a program selection moves only the index.
        { "state", [&] { processor->setStateInformation(state.getData(), (int) state.getSize()); }, 5 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        HeardChanges heard;
        processor->addListener(&heard);
        c.hostCall();
        EXPECT_EQ(heard.programChanges, 0);
        if (std::string(c.what) != "MIDI program change")
        {
            EXPECT_TRUE(heard.values.empty());
        }

        heard.values.clear();
        runBlock(*processor);
        EXPECT_EQ(heard.programChanges, 0) << "the program number never goes from the audio thread";

        heard.values.clear();
        pumpMessages(30); // the host's UI thread sees them, and waits for a block to begin
        EXPECT_EQ(heard.programChanges, 0);
        runBlock(*processor);
        pumpMessages(50);
        EXPECT_EQ(heard.programChanges, 1);
        std::vector<std::pair<int, float>> expected;
        for (int i = 0; i < kNumParameters; ++i)
            expected.emplace_back(i, processor->getXvqParameter(i)->getValue());
        EXPECT_EQ(heard.values, expected) << "every value once, with its value now, before the program";
        EXPECT_EQ(processor->getCurrentProgram(), c.program);
        processor->removeListener(&heard);
    }
}
// Runs what it is given on a thread of its own that lives as long as it does,
// as a host's audio thread.
class AudioThread
{
public:
    AudioThread() : thread([this] { serve(); }) {}
    ~AudioThread()
    {
        run({});
        thread.join();
    }

    // Waits until the task has run there; an empty task ends the thread.
    void run(std::function<void()> task)
    {
        std::unique_lock<std::mutex> lock(mutex);
        next = std::move(task);
        hasTask = true;
        changed.notify_all();
        changed.wait(lock, [this] { return ! hasTask; });
    }

private:
    // The task runs without the lock held: a task may take locks of its own
    // that the thread waiting in run holds.
    void serve()
    {
        for (;;)
        {
            std::function<void()> task;
            {
                std::unique_lock<std::mutex> lock(mutex);
                changed.wait(lock, [this] { return hasTask; });
                task = std::move(next);
            }
            const bool last = ! task;
            if (task)
                task();
            {
                const std::lock_guard<std::mutex> lock(mutex);
                hasTask = false;
            }
            changed.notify_all();
            if (last)
                return;
        }
    }

    std::mutex mutex;
    std::condition_variable changed;
    std::function<void()> next;
    bool hasTask = false;
    std::thread thread;
};

// A host that hands back its stale copy of the values a program replaced,
// from a thread of its own, before a block told it of the program's
// (Ardour's interface with the transport stopped), or after a block that
// began before the program was set and told it of the values then: the
// program stays until the second block begun after it has begun, or for half
// a second at most. The audio stream and edits are never echoes; nor is the
// message thread, where JUCE's hosts hand the controller their own edits.
TEST_F(Vst3AnnouncementTest, AHostsStaleEchoOfReplacedValuesDoesNotUndoAProgram)
{
    auto processor = makeVst3Processor();
    ProcessorTestAccess::setClock(*processor, &ManualClock::read);
    processor->prepareToPlay(44100.0, 64);
    AudioThread audio;
    const auto runBlocks = [&](int count) {
        audio.run([&] {
            for (int n = 0; n < count; ++n)
                runBlock(*processor);
        });
    };
    const auto fromHostThread = [](const std::function<void()>& f) { std::thread(f).join(); };
    auto* hiss = processor->getXvqParameter(kHissLevel);
    auto* repeatRate = processor->getXvqParameter(kRepeatRate);

    fromHostThread([&] { processor->setCurrentProgram(0); });
    runBlocks(2);
    ManualClock::advance(1000);
    const float hissBefore = hiss->getValue();
    const float rateBefore = repeatRate->getValue();

    fromHostThread([&] { processor->setCurrentProgram(2); }); // "Practically digital": hiss 0, repeat rate 65
    fromHostThread([&] {
        hiss->setValue(hissBefore); // the stale echo
        repeatRate->setValue(rateBefore);
    });
    EXPECT_EQ(hiss->getStep(), 0);
    EXPECT_EQ(repeatRate->getStep(), 65);

    runBlocks(1);
    fromHostThread([&] { hiss->setValue(hissBefore); });
    EXPECT_EQ(hiss->getStep(), 0) << "after one block";
    fromHostThread([&] { repeatRate->setValue(valueOfStep(20, 127)); }); // an edit, not an echo
    EXPECT_EQ(repeatRate->getStep(), 20);
    audio.run([&] { hiss->setValue(hissBefore); }); // the audio stream is never an echo
    EXPECT_EQ(hiss->getValue(), hissBefore);
    audio.run([&] { hiss->setValue(0.0f); });
    hiss->setValue(hissBefore); // nor is the message thread
    EXPECT_EQ(hiss->getValue(), hissBefore);
    audio.run([&] { hiss->setValue(0.0f); });

    runBlocks(1);
    fromHostThread([&] { hiss->setValue(hissBefore); });
    EXPECT_EQ(hiss->getValue(), hissBefore) << "after the second block";

    fromHostThread([&] { processor->setCurrentProgram(0); });
    runBlocks(2);
    fromHostThread([&] { processor->setCurrentProgram(2); }); // replaces hissBefore with 0
    ManualClock::advance(HostEchoGuard::kWindowMs);
    fromHostThread([&] { hiss->setValue(hissBefore); });
    EXPECT_EQ(hiss->getValue(), hissBefore) << "after a while";
}
// JUCE's hosts hand a value the block passed on in the audio stream back to
// the controller from a timer of theirs, after an edit the host made
// meanwhile: the older value is an echo, once, for half a second, on any
// thread but the stream's, and never from the plug-in's own editor. The
// parameter keeps the edit, and the next block tells the host of it again.
TEST_F(Vst3AnnouncementTest, AValueHandedBackFromTheAudioStreamAfterAnEditDoesNotUndoIt)
{
    auto processor = makeVst3Processor();
    ProcessorTestAccess::setClock(*processor, &ManualClock::read);
    processor->prepareToPlay(44100.0, 64);
    AudioThread audio;
    auto* intensity = processor->getXvqParameter(kIntensity);
    const float edit = valueOfStep(10, 127);

    struct Case
    {
        const char* what;
        std::function<void(std::function<void()>)> handBack; // where the host hands the value back
        int64_t after;                                       // ms after the block passed it on
        bool echo;
    };
    const auto onMessageThread = [](const std::function<void()>& f) { f(); };
    const auto onHostThread = [](const std::function<void()>& f) { std::thread(f).join(); };
    const auto inTheStream = [&](const std::function<void()>& f) { audio.run(f); };
    const Case cases[] = {
        { "message thread", onMessageThread, 20, true },
        { "host's thread", onHostThread, HostEchoGuard::kWindowMs - 1, true },
        { "after half a second", onMessageThread, HostEchoGuard::kWindowMs, false },
        { "audio stream", inTheStream, 20, false },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        processor->setCurrentProgram(0);
        audio.run([&] { runBlock(*processor); });
        ManualClock::advance(1000); // the replaced values are no echoes any more
        processor->setCurrentProgram(2);
        audio.run([&] { runBlock(*processor); }); // passes the program's values on in the stream
        const float passedOn = intensity->getValue();
        ASSERT_NE(passedOn, edit);

        intensity->setValue(edit); // the host's edit, right after the program
        ManualClock::advance(c.after);
        c.handBack([&] { intensity->setValue(passedOn); });
        EXPECT_EQ(intensity->getValue(), c.echo ? edit : passedOn);
        if (! c.echo)
            continue;

        HeardChanges heard;
        processor->addListener(&heard);
        audio.run([&] { runBlock(*processor); });
        processor->removeListener(&heard);
        EXPECT_NE(std::find(heard.values.begin(), heard.values.end(), std::make_pair(int(kIntensity), edit)),
                  heard.values.end())
            << "the host hears of the edit again";

        intensity->setValue(passedOn); // once the echo has come, the same value is an edit
        EXPECT_EQ(intensity->getValue(), passedOn);
    }

    // The plug-in's own editor is never the host handing a value back.
    processor->setCurrentProgram(0);
    audio.run([&] { runBlock(*processor); });
    const float passedOn = intensity->getValue();
    intensity->setValueFromEditor(edit);
    intensity->setValueFromEditor(passedOn);
    EXPECT_EQ(intensity->getValue(), passedOn) << "the editor";
}
// Hosts send a value passed on from their UI thread (performEdit) on to the
// processor at the start of the next block. A program chosen before that
// block keeps its values: the older value, in the stream of that one block,
// is stale; a block later the same value is the host's own. A block that
// begins while the value is still on its way to the host does not carry it;
// the one after does.
TEST_F(Vst3AnnouncementTest, AValueSentOnFromTheHostsUiThreadAfterAProgramDoesNotUndoIt)
{
    for (const bool blockWhileOnItsWay : { false, true })
    {
        SCOPED_TRACE(blockWhileOnItsWay ? "a block begins while the value is on its way" : "no block meanwhile");
        auto processor = makeVst3Processor();
        processor->prepareToPlay(44100.0, 64);
        AudioThread audio;
        const auto block = [&] { audio.run([&] { runBlock(*processor); }); };
        auto* intensity = processor->getXvqParameter(kIntensity);

        // The host, hearing the value on its UI thread, while blocks go on.
        struct Host : HeardChanges
        {
            void audioProcessorParameterChanged(juce::AudioProcessor* p, int index, float value) override
            {
                if (index == kIntensity && duringIntensity && juce::MessageManager::existsAndIsCurrentThread())
                    std::exchange(duringIntensity, nullptr)();
                HeardChanges::audioProcessorParameterChanged(p, index, value);
            }
            std::function<void()> duringIntensity;
        } host;
        if (blockWhileOnItsWay)
            host.duringIntensity = block;
        processor->addListener(&host);
        processor->setCurrentProgram(2); // a call of the host's, on its UI thread (this one)
        block();
        pumpMessages(30);
        block();
        pumpMessages(30);
        processor->removeListener(&host);
        const float passedOn = intensity->getValue();
        ASSERT_NE(std::find(host.values.begin(), host.values.end(), std::make_pair(int(kIntensity), passedOn)),
                  host.values.end())
            << "passed on from the UI thread";

        processor->setCurrentProgram(5); // before the next block
        const float program = intensity->getValue();
        ASSERT_NE(program, passedOn);
        audio.run([&] { intensity->setValue(passedOn); }); // the host sends the older value on
        EXPECT_EQ(intensity->getValue(), program);

        block();
        audio.run([&] { intensity->setValue(passedOn); }); // a block later: the host's own
        EXPECT_EQ(intensity->getValue(), passedOn);
    }
}
} // namespace
