// The audio processor that every deliverable's plug-in client creates. It
// owns the 39 parameters, the program bank, the global settings, the MIDI map
// and the tape-echo engine, and runs the engine at 44100 or 48000 Hz beneath
// whatever rate the host plays at.
//
// The engine is built when it is first needed, not by the constructor: by
// prepareToPlay at the rate the host asks for, by the first display text, or
// by the first block of a host that plays without preparing. Until then the
// processor counts as having an engine at 44100 Hz that holds the
// parameters' steps (engineDue), so that an instance that is only described
// builds none and one prepared at 48 kHz builds one.
//
// Threads: the engine is guarded by a reader-writer lock. Building, resetting
// and deleting the engine take it exclusively (with engineBusy set); the audio
// block only tries it shared and plays silence when it cannot have it; other
// readers (display text, meter) take it shared. While blocks are expected
// (between prepareToPlay and releaseResources) a parameter step set on any
// thread but the one that holds the engine is left in a pending slot and
// reaches the engine at the start of the next block; otherwise it is applied
// at once under the exclusive lock.
//
// The bank and the current program are guarded by one spin lock that is held
// only for the copy of one record (or less) and never across file work; the
// audio block only tries it, and a program change by MIDI that finds it taken
// is applied at the start of the next block.
//
// Values and program numbers that the processor sets itself (programs, a
// restored state, MIDI controllers) reach the host through a HostNotifier,
// which decides where and when the plug-in client passes them on.
#pragma once

#include "core/EchoQueue.h"
#include "core/GlobalSettings.h"
#include "core/HostEchoGuard.h"
#include "core/HostNotifier.h"
#include "core/MessageThreadTicker.h"
#include "core/MidiMapStore.h"
#include "core/ParameterInfo.h"
#include "core/PendingAnnouncements.h"
#include "core/ProgramRecord.h"
#include "core/StateLoadWindow.h"
#include "core/UpdateCheck.h"
#include "engine/TapeEchoHandle.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <shared_mutex>
#include <thread>

class Zelvino_mk2AudioProcessor : public juce::AudioProcessor, private HostNotifier::Client
{
public:
    // One parameter of the ParameterInfo table, seen by the host, the editor,
    // MIDI and programs as a normalised value. Every new value is passed on to
    // the engine as a step through the owner's setEngineParameter.
    class XvqParameter : public juce::AudioProcessorParameter
    {
    public:
        XvqParameter(Zelvino_mk2AudioProcessor& owner, const ParameterInfo& row);
        ~XvqParameter() override;

        float getValue() const override;
        // The host's road, and the processor's own (programs, states, MIDI).
        void setValue(float newValue) override;
        void setValueFromPlugin(float newValue);
        // The plug-in's own editor: stores the value as the host's road does
        // (but never takes it for a host's echo) and tells the host.
        void setValueFromEditor(float newValue);
        float getDefaultValue() const override;
        juce::String getName(int maximumStringLength) const override;
        juce::String getLabel() const override;
        float getValueForText(const juce::String& text) const override;
        bool isMetaParameter() const override;
        Category getCategory() const override;

        int getMax() const noexcept { return max; }
        const juce::String& getId() const noexcept { return id; }
        int getStep() const noexcept; // the step of the current value
        // The value is one the host gave (or the editor told it of), not one
        // the processor set itself or held: the host knows it already.
        bool holdsHostsValue() const noexcept { return hostsValue.load(); }

    private:
        void store(float held);

        Zelvino_mk2AudioProcessor* owner; // not owned
        int32_t max;
        std::atomic<float> value;
        std::atomic<bool> hostsValue { true };
        float defaultValue;
        juce::String id;
        juce::String name;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(XvqParameter)
    };

    // dataFolderOverride: where the bank, settings, MIDI map and update day
    // file live; empty means the user's data folder. updateCheckSettings: the
    // update service's address, limits and clock. Tests pass a folder of
    // their own and a check that stays on the machine.
    explicit Zelvino_mk2AudioProcessor(const juce::File& dataFolderOverride = juce::File(),
                                       UpdateCheckSettings updateCheckSettings = {});
    ~Zelvino_mk2AudioProcessor() override;

    const juce::String getName() const override;
    void prepareToPlay(double sampleRate, int maximumExpectedSamplesPerBlock) override;
    void releaseResources() override;
    void processBlock(juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midiMessages) override;
    using juce::AudioProcessor::processBlock;
    void processBlockBypassed(juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midiMessages) override;
    using juce::AudioProcessor::processBlockBypassed;
    double getTailLengthSeconds() const override;
    bool acceptsMidi() const override;
    bool producesMidi() const override;
    bool isMidiEffect() const override;
    juce::AudioProcessorEditor* createEditor() override;
    bool hasEditor() const override;
    int getNumPrograms() override;
    int getCurrentProgram() override;
    void setCurrentProgram(int index) override;
    const juce::String getProgramName(int index) override;
    void changeProgramName(int index, const juce::String& newName) override;
    void getStateInformation(juce::MemoryBlock& destData) override;
    void setStateInformation(const void* data, int sizeInBytes) override;
    JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE("-Wdeprecated-declarations")
    float getParameter(int index) override;
    JUCE_END_IGNORE_WARNINGS_GCC_LIKE

    // The main buses: mono or stereo each.
    bool isBusesLayoutSupported(const BusesLayout& layouts) const override;

    // The one road from a parameter to the engine. Steps outside 0..127 and
    // every step while the engine is busy are dropped.
    void setEngineParameter(int index, int step);

    // The engine's display text of a parameter at its current value; empty
    // while the engine is busy.
    juce::String getParameterDisplayText(int index);

    // The engine's output level for the meter, 0 to 0.99; 0 while the engine
    // is busy. Holds the engine lock (shared) for this one read only.
    float getMeterLevel();

    // Index of the parameter whose id is exactly id, or -1.
    int findParameterIndex(const juce::String& id) const;

    // Queues a MIDI message for the block's MIDI output: at once when called
    // inside the block on the audio thread, otherwise with the next block.
    void queueOutgoingMidi(const juce::MidiMessage& message);

    // Runs reader(TapeEchoHandle&) under the shared engine lock when an engine
    // is there and not busy; returns whether it ran. For readers on threads
    // other than the audio thread (display text, meter).
    template <typename Reader>
    bool readEngine(Reader&& reader);

    const juce::String& getDataFolder() const noexcept { return dataFolder; }
    XvqParameter* getXvqParameter(int index) const noexcept;

    // Programs and the bank. Paths are full file paths; any other path is
    // refused like a missing file.
    //
    // applyProgram makes the record the current program (the edit buffer)
    // and sets every parameter to its default, then to the record's values.
    void applyProgram(const ProgramRecord& record);
    bool loadBank(const juce::String& path);
    bool saveBank(const juce::String& path);
    // initialiseBank, resetBankToInit and storeProgramToSlot change the bank
    // in memory whatever happens on disk, and return whether the bank file
    // holds it (was written, or for initialiseBank also: was taken from it).
    bool initialiseBank(bool force);
    void makeInitProgram(ProgramRecord& out, int number) const;
    bool resetBankToInit();
    bool storeProgramToSlot(int slot, const juce::String& name);
    bool importProgramFile(const juce::String& path);
    bool exportProgramFile(const juce::String& path);
    // Makes the program current and applies it also when it is current
    // already (after the bank under it was replaced), within the rule on a
    // state load in the last 200 ms.
    void reselectProgram(int index);
    // The clipboard: the stored bank program of the current slot, kept until
    // the processor goes; never saved. Pasting applies it as the edit buffer
    // and is refused (false) while nothing was copied.
    void copyProgramToClipboard();
    bool pasteProgramFromClipboard();
    // Copies taken under the program lock; an index outside the bank gives
    // an all-zero record.
    ProgramRecord getBankProgram(int index);
    ProgramRecord getCurrentProgramRecord();
    const juce::String& getBankFile() const noexcept { return bankFile; }

    // Global settings: loaded at construction, saved at destruction.
    void loadSettings();
    void saveSettings();
    int getGlobalSetting(int index) const;
    // Held to the setting's range; the output level also sets the output gain.
    void setGlobalSetting(int index, int value);
    float getOutputGain() const noexcept { return outputGain.load(std::memory_order_relaxed); }

    // The MIDI map: MidiMap.xml at construction and destruction, other files
    // from the MIDI-learn menu. saveMidiMap tells whether the file was written.
    // Entries are written from the message thread, which may wait for another
    // writer; the audio thread never waits for one.
    bool loadMidiMap(const juce::String& path);
    bool saveMidiMap(const juce::String& path);
    MidiMapEntry getMidiMapEntry(int index) const;
    void setMidiMapEntry(int index, const MidiMapEntry& entry);
    // One field of an entry, the others kept, in one write.
    void setMidiMapField(int index, MidiMapField field, int value);
    const juce::String& getMidiMapFile() const noexcept { return midiMapFile; }
    // The parameter that the next controller message is learnt for, -1 for none.
    int getMidiLearnIndex() const noexcept { return midiLearnIndex.load(); }
    void setMidiLearnIndex(int index) noexcept { midiLearnIndex.store(index); }
    // Ends learning and then writes backup into the entry through the same
    // path as the learn writes, so no learn write can land after it.
    void abortMidiLearn(int index, const MidiMapEntry& backup);

    // The update check (see core/UpdateCheck.h). checkForUpdate runs a check
    // on the check's own thread and calls whenDone there when its result is
    // in; takeUpdateResult gives that result once (status back to -1).
    void checkForUpdate(std::function<void()> whenDone = {}) { updateCheck->checkForUpdate(std::move(whenDone)); }
    UpdateResult takeUpdateResult() { return updateCheck->takeResult(); }
    int getUpdateStatus() const { return updateCheck->getStatus(); }

private:
    friend struct ProcessorTestAccess;

    // Marks the calling thread as the one that holds the engine lock (shared
    // for a block, exclusive for a rebuild), so that parameter steps set on it
    // go to the engine directly instead of waiting in a pending slot.
    class EngineOwnerScope
    {
    public:
        explicit EngineOwnerScope(std::atomic<std::thread::id>& ownerToSet);
        ~EngineOwnerScope();

    private:
        std::atomic<std::thread::id>& owner;
    };

    bool isEngineOwner() const noexcept;
    bool isBlockThread() const noexcept;
    void deleteEngine();
    bool createEngine(float rate);
    void buildDueEngine();
    bool buildDueEngineInBlock();
    void applyPendingSteps();
    void clearPendingSteps();
    void applyPendingStepsNow();
    void handleIncomingMidi(const juce::MidiMessage& message);
    void queueControllerEcho(int index, int step);
    int64_t nowMs() const { return clockMs.load(std::memory_order_relaxed)(); }
    void selectProgram(int index);
    bool takeProgram(const ProgramRecord& source, ProgramRecord& applied);
    void applyBankProgram(int index);
    void applyDeferredProgram();
    void setParametersFrom(const ProgramRecord& record);
    void setParameterFromPlugin(int index, float value);
    // A parameter that refused or changed the value it was given: the next
    // block tells the host the value that it holds (never the call of the
    // host's that gave it), and a VST3 host also hears it on its UI thread.
    void announceHeldValue(int index) { hostNotifier.valueSet(index, HostNotifier::Where::otherThread); }
    // A VST3 host handing back, from outside the audio stream, a value that
    // a program applied a moment ago replaced, or one passed on in the
    // stream before the parameter moved on (see HostEchoGuard).
    bool isStaleHostEcho(int index, float value);
    void announceProgramChange();
    HostNotifier::Where whereNow() const;
    void passValueOn(int index) override;
    void passProgramOn() override;
    void startHostUiTicks();
    void askForHostUiTick(HostNotifier::Where where);
    void replaceBank(const ProgramBank& source);
    void updateHostTempo();
    void processSamples(juce::AudioBuffer<float>& buffer);
    void runEngineSample();
    static void writeSilence(juce::AudioBuffer<float>& buffer);

    juce::String dataFolder;
    std::unique_ptr<UpdateCheck> updateCheck;
    ProgramRecord currentProgram {};
    ProgramRecord programClipboard {};
    ProgramBank bank {};
    bool clipboardValid = false;
    std::atomic<int32_t> currentProgramIndex { -1 };
    juce::String bankFile;
    std::array<XvqParameter*, kNumParameters> parameters {};
    std::atomic<int32_t> globalSettings[3] {};
    juce::String midiMapFile;
    MidiMapStore midiMap;
    // The audio thread's last whole copies of the entries (block thread only).
    MidiMapReader blockMidiMap { midiMap };
    std::atomic<int32_t> midiLearnIndex { -1 };
    float engineRate = 44100.0f;
    std::atomic<bool> engineBusy { true };
    // True from construction until the engine it counts as having is built
    // (see the top of this file); never true again after.
    std::atomic<bool> engineDue { false };
    // Engines built so far, for tests (written under the exclusive lock).
    int32_t enginesBuilt = 0;
    std::atomic<float> outputGain { 1.0f };
    EchoQueue outgoingMidi;
    double lastHostBpm = 0.0;
    std::unique_ptr<TapeEchoHandle> engine;
    int32_t holdCounter = 0;
    float heldLeft = 0.0f;
    float heldRight = 0.0f;
    int32_t holdLength = 0;
    // When the host last restored a state (the 200 ms rule of program
    // selection), on the clock that clockMs reads: a monotonic one, which
    // tests replace.
    StateLoadWindow lastStateLoad;
    std::atomic<int64_t (*)()> clockMs { &StateLoadWindow::nowMs };

    // Guards currentProgram and bank; see the top of this file.
    juce::SpinLock programLock;
    // A bank program that a MIDI program change selected while the program
    // lock was taken, -1 for none; the next block applies it.
    std::atomic<int> deferredProgram { -1 };

    // Guards engine, engineRate and the hold state against rebuilds.
    std::shared_mutex engineLock;
    // The thread inside processBlock, and the thread holding the lock
    // exclusively; each is the empty id when there is none.
    std::atomic<std::thread::id> blockThread {};
    // The thread that ran the last block (kept after it ended): JUCE's
    // clients hand the host's values in the audio stream to the parameters
    // on it just before the block.
    std::atomic<std::thread::id> lastBlockThread {};
    std::atomic<std::thread::id> exclusiveThread {};
    // True between prepareToPlay and releaseResources: blocks may run, so
    // steps from other threads wait for the audio thread.
    std::atomic<bool> blocksExpected { false };
    // Latest step per parameter set on another thread, -1 if none.
    std::array<std::atomic<int>, kNumParameters> pendingSteps;
    // Raised after a slot is written, so a block finds nothing to scan cheaply.
    std::atomic<bool> stepsPending { false };
    // Echoes raised on the audio thread during the block; they leave with it.
    juce::MidiBuffer blockEchoes;

    // What the host hears of values and programs set by the processor, and
    // the tick through which it is told on the host's UI thread (VST3).
    HostEchoGuard hostEchoGuard;
    HostNotifier hostNotifier { *this, wrapperType == wrapperType_VST3 ? HostNotifier::Policy::hostUiThreadOnly
                                                                       : HostNotifier::Policy::atOnce };
    MessageThreadTicker hostUiTicker;

    static_assert(std::atomic<std::thread::id>::is_always_lock_free,
                  "the engine owner must be readable without a lock");

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(Zelvino_mk2AudioProcessor)
};

template <typename Reader>
bool Zelvino_mk2AudioProcessor::readEngine(Reader&& reader)
{
    if (isEngineOwner())
    {
        if (engine == nullptr || engineBusy.load())
            return false;
        reader(*engine);
        return true;
    }

    const std::shared_lock<std::shared_mutex> guard(engineLock);
    if (engine == nullptr || engineBusy.load())
        return false;
    reader(*engine);
    return true;
}
