// Programs, state and MIDI of the built plug-ins as a host meets them:
// program names and selection, the state saved and restored in a fresh
// instance, controllers in and echoes out block by block, and program
// changes by MIDI. The plug-ins keep their files below the temporary home
// folder of main().
#include "HostedFixture.h"
#include "HostedStateView.h"
#include "MidiBlock.h"

#include <chrono>
#include <thread>

namespace
{
class HostedProgramsTest : public HostedPluginTest
{
protected:
    void SetUp() override
    {
        HostedPluginTest::SetUp();
        pluginDataFolder().createDirectory();
    }

    static void writeDataFile(const char* name, const juce::String& text)
    {
        ASSERT_TRUE(pluginDataFolder().getChildFile(name).replaceWithText(text));
    }

    // The plug-in's live program and steps, read from its state: the host's
    // own copies of VST3 parameter values follow only later.
    PluginStateView viewOf(juce::AudioPluginInstance& instance) { return pluginStateView(instance, isVst3()); }

    static MidiBytes runBlock(juce::AudioPluginInstance& instance, const std::vector<juce::MidiMessage>& in = {})
    {
        return runMidiBlock(instance, in);
    }

    static ParameterSteps programSteps(std::initializer_list<std::pair<int, int>> changes)
    {
        auto steps = defaultSteps();
        for (const auto& [index, step] : changes)
            steps[(size_t) index] = step;
        return steps;
    }
};

TEST_P(HostedProgramsTest, ProgramNamesAndSelectionAsTheHostSeesThem)
{
    auto instance = load(44100.0, 64);
    ASSERT_NE(instance, nullptr);
    instance->prepareToPlay(44100.0, 64);
    EXPECT_TRUE(pluginDataFolder().getChildFile("Zelvino_DefaultBank.ZelvinoBank").existsAsFile());

    EXPECT_EQ(instance->getNumPrograms(), 128);
    EXPECT_EQ(instance->getCurrentProgram(), 0);
    EXPECT_EQ(instance->getProgramName(0), "Zelvinomk2 Tape Echo");
    EXPECT_EQ(instance->getProgramName(3), "Just springs");
    EXPECT_EQ(instance->getProgramName(15), "Permanent tape");
    EXPECT_EQ(instance->getProgramName(127), "Init Program 127");

    // A VST3 host passes the selection with the next block.
    instance->setCurrentProgram(3);
    runBlock(*instance);
    EXPECT_EQ(instance->getCurrentProgram(), 3);
    const auto view = viewOf(*instance);
    EXPECT_EQ(view.programNumber, 3);
    EXPECT_EQ(view.programName, "Just springs");
    EXPECT_EQ(view.steps, programSteps({ { kModeSelect, 11 }, { kReverbVolume, 27 }, { kStereoWidth, 16 } }));

    if (! isVst3()) // JUCE's VST3 host renames nothing; VST2 renames the current program
    {
        instance->changeProgramName(3, "Renamed");
        EXPECT_EQ(instance->getProgramName(3), "Renamed");
        EXPECT_EQ(instance->getParameters()[kModeSelect]->getValue(), 1.0f);
    }
}

TEST_P(HostedProgramsTest, StateRestoredInAFreshInstanceGivesTheSameValuesProgramAndName)
{
    juce::MemoryBlock saved;
    ParameterSteps steps = deterministicSteps();
    steps[kSyncSwitch] = 1;
    {
        auto source = load(48000.0, 64);
        ASSERT_NE(source, nullptr);
        source->prepareToPlay(48000.0, 64);
        source->setCurrentProgram(5); // "Needs service"
        runBlock(*source);
        setSteps(*source, steps);
        runBlock(*source);
        source->getStateInformation(saved);
        const auto view = viewOf(*source);
        EXPECT_EQ(view.steps, steps);
        EXPECT_EQ(view.programNumber, 5);
    }

    auto restored = load(48000.0, 64);
    ASSERT_NE(restored, nullptr);
    restored->prepareToPlay(48000.0, 64);
    restored->setStateInformation(saved.getData(), (int) saved.getSize());
    runBlock(*restored);

    const auto view = viewOf(*restored);
    EXPECT_EQ(view.steps, steps);
    EXPECT_EQ(view.programNumber, 5);
    EXPECT_EQ(view.programName, "Needs service");
    EXPECT_EQ(restored->getCurrentProgram(), 5);
    if (! isVst3()) // VST2 hosts read values straight from the plug-in
    {
        for (int i = 0; i < kNumParameters; ++i)
            EXPECT_EQ(restored->getParameters()[i]->getValue(), valueOfStep(steps[(size_t) i], parameterInfo[i].max))
                << parameterInfo[i].id;
    }

    juce::MemoryBlock again;
    restored->getStateInformation(again);
    EXPECT_EQ(again, saved);
}

// Hosts select a program right after restoring a state; for 200 ms after
// the restore a selection only moves the index.
TEST_P(HostedProgramsTest, ASelectionRightAfterARestoreKeepsTheRestoredValues)
{
    auto instance = load(44100.0, 64);
    ASSERT_NE(instance, nullptr);
    instance->prepareToPlay(44100.0, 64);
    setSteps(*instance, deterministicSteps());
    runBlock(*instance);
    juce::MemoryBlock saved;
    instance->getStateInformation(saved);

    const auto start = std::chrono::steady_clock::now();
    instance->setStateInformation(saved.getData(), (int) saved.getSize());
    const auto restored = std::chrono::steady_clock::now(); // the plug-in's window opened before this
    instance->setCurrentProgram(8);                         // "Self-oscillation (LOUD!)"
    runBlock(*instance);
    const auto elapsed = std::chrono::steady_clock::now() - start;
    auto view = viewOf(*instance);
    EXPECT_EQ(view.programNumber, 8);
    if (elapsed < std::chrono::milliseconds(150)) // a slow sanitizer build may take longer
    {
        EXPECT_EQ(view.steps, deterministicSteps());
    }

    std::this_thread::sleep_until(restored + std::chrono::milliseconds(210));
    instance->setCurrentProgram(13); // "The essence of echo"
    runBlock(*instance);
    view = viewOf(*instance);
    EXPECT_EQ(view.programNumber, 13);
    EXPECT_EQ(view.steps, programSteps({ { kModeSelect, 9 },
                                         { kRepeatRate, 40 },
                                         { kIntensity, 97 },
                                         { kEchoVolume, 39 },
                                         { kReverbVolume, 0 } }));
}

// Controllers mapped in MidiMap.xml move their parameters and echo in the
// same block; a change that the host makes echoes with the next block; a
// program change is followed when Settings.xml allows it.
TEST_P(HostedProgramsTest, ControllersInEchoesOutAndProgramChanges)
{
    writeDataFile("Settings.xml", "<ZELVINOSETTINGS><SETTING ID=\"glb_rpc\" Value=\"1\"/></ZELVINOSETTINGS>");
    writeDataFile("MidiMap.xml", "<ZELVINOMIDIMAP>"
                                 "<PARAM ID=\"rpt_rate\" CC=\"20\" Channel=\"0\" Min=\"0\" Max=\"127\"/>"
                                 "<PARAM ID=\"echo_vol\" CC=\"21\" Channel=\"2\" Min=\"127\" Max=\"0\"/>"
                                 "</ZELVINOMIDIMAP>");
    auto instance = load(44100.0, 64);
    ASSERT_NE(instance, nullptr);
    instance->prepareToPlay(44100.0, 64);
    runBlock(*instance); // what construction queued

    EXPECT_EQ(runBlock(*instance,
                       { juce::MidiMessage::controllerEvent(1, 20, 100), juce::MidiMessage::controllerEvent(2, 21, 27),
                         juce::MidiMessage::controllerEvent(3, 21, 5) }),
              (MidiBytes { { 0xB0, 20, 100 }, { 0xB1, 21, 100 } }));
    auto view = viewOf(*instance);
    EXPECT_EQ(view.steps[kRepeatRate], 100);
    EXPECT_EQ(view.steps[kEchoVolume], 100);

    instance->getParameters()[kRepeatRate]->setValue(valueOfStep(7, 127));
    EXPECT_EQ(runBlock(*instance), (MidiBytes { { 0xB0, 20, 7 } }));
    EXPECT_TRUE(runBlock(*instance).empty());

    const auto echoes = runBlock(*instance, { juce::MidiMessage::programChange(1, 8) });
    EXPECT_EQ(echoes, (MidiBytes { { 0xB0, 20, 64 }, { 0xB1, 21, 64 }, { 0xB0, 20, 64 }, { 0xB1, 21, 64 } }));
    view = viewOf(*instance);
    EXPECT_EQ(view.programNumber, 8);
    EXPECT_EQ(view.programName, "Self-oscillation (LOUD!)");
    EXPECT_EQ(view.steps, programSteps({ { kIntensity, 127 } }));

    if (isVst3())
    {
        // JUCE 7.0.5's VST3 host keeps the values that come with blocks out
        // of its own view, and without the plug-in's window the plug-in has
        // no host UI thread to tell it on (see HostedWindowProgramTest):
        // the plug-in keeps the program while the message loop and blocks
        // run, and nothing writes the old values back.
        juce::MessageManager::getInstance()->runDispatchLoopUntil(300);
        runBlock(*instance);
        view = viewOf(*instance);
        EXPECT_EQ(view.programNumber, 8);
        EXPECT_EQ(view.steps, programSteps({ { kIntensity, 127 } }));
        return;
    }
    // The host hears of a program selected on the audio thread through its
    // message thread.
    const auto deadline = juce::Time::getMillisecondCounter() + 2000;
    while (instance->getCurrentProgram() != 8 && juce::Time::getMillisecondCounter() < deadline)
        juce::MessageManager::getInstance()->runDispatchLoopUntil(10);
    EXPECT_EQ(instance->getCurrentProgram(), 8);
}

INSTANTIATE_TEST_SUITE_P(Formats, HostedProgramsTest, allPluginFormats(), formatName);
} // namespace
