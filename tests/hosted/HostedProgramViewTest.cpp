// A program selected by the host or by MIDI, with edits made right after it,
// as a host meets it: the plug-in's values and the host's own view of them
// hold the program with the edits on top through blocks, the message thread,
// suspending and resuming, the host's VST3 activation, and a state restored
// in a fresh instance; the audio is that of a plug-in given the same program
// and edits slowly. Blocks run on the host's message thread, as in the
// other hosted tests; the message thread runs only where a step says so.
//
// The host's view of a VST3 is checked only where the host restored a state
// itself. JUCE 7.0.5's VST3 host keeps the output parameter changes that
// carry a program's values out of its own view, and a VST3 plug-in may call
// the host's component handler only on the host's UI thread, which it has
// only through an open window (HostedWindowProgramTest checks the view
// there). Elsewhere the plug-in's own state must hold the values, and stay
// so while blocks and the message thread run: nothing writes stale values
// back.
#include "CompareSamples.h"
#include "FactoryPrograms.h"
#include "HostedFixture.h"
#include "HostedStateView.h"
#include "MidiBlock.h"

#include <chrono>
#include <thread>

namespace
{
// Programs of the factory bank that draw no random numbers into the sound
// (no flutter, no dropouts), so that separate instances play alike.
ParameterSteps practicallyDigital() // program 2
{
    for (const auto& program : someFactoryPrograms())
        if (program.number == 2)
            return program.steps();
    ADD_FAILURE() << "program 2 is not in the table";
    return defaultSteps();
}

ParameterSteps dirtySoundOnSound() // program 6
{
    auto steps = defaultSteps();
    for (const auto& [index, step] : Edits { { kModeSelect, 11 },
                                             { kRepeatRate, 0 },
                                             { kIntensity, 101 },
                                             { kEchoVolume, 127 },
                                             { kBass, 99 },
                                             { kReverbVolume, 0 },
                                             { kHissLevel, 0 },
                                             { kHumLevel, 0 },
                                             { kCircuitWear, 127 },
                                             { kMotorFlutter, 0 },
                                             { kMotorLag, 0 },
                                             { kTapeLength, 0 },
                                             { kTapeQuality, 127 },
                                             { kTapeJunction, 0 },
                                             { kEraseHeadQuality, 127 },
                                             { kSoundOnSound, 1 },
                                             { kSoundOnSoundLevel, 127 },
                                             { kHead4Quality, 127 },
                                             { kHead4Azimuth, 76 } })
        steps[(size_t) index] = step;
    return steps;
}

enum class Selection {
    programParameter, // the VST3 "Program" parameter, as automation or a generic editor sets it
    programList       // the host's program list (setCurrentProgram)
};

class HostedProgramViewTest : public HostedPluginTest
{
protected:
    void SetUp() override
    {
        HostedPluginTest::SetUp();
        pluginDataFolder().createDirectory();
    }

    void TearDown() override
    {
        // Files a test wrote for its MIDI settings leave with it.
        pluginDataFolder().getChildFile("Settings.xml").deleteFile();
        pluginDataFolder().getChildFile("MidiMap.xml").deleteFile();
    }

    std::vector<Selection> selections() const
    {
        if (isVst3())
            return { Selection::programParameter, Selection::programList };
        return { Selection::programList }; // VST2 has no program parameter
    }

    static void select(juce::AudioPluginInstance& instance, Selection how, int program)
    {
        if (how == Selection::programList)
        {
            instance.setCurrentProgram(program);
            return;
        }
        auto* parameter = programParameter(instance);
        ASSERT_NE(parameter, nullptr);
        parameter->setValue(float(program) / 127.0f);
    }

    static juce::AudioProcessorParameter* programParameter(juce::AudioPluginInstance& instance)
    {
        for (auto* parameter : instance.getParameters())
            if (parameter->getName(100) == "Program")
                return parameter;
        return nullptr;
    }

    static void setEdits(juce::AudioPluginInstance& instance, const Edits& edits)
    {
        for (const auto& [index, step] : edits)
            instance.getParameters()[index]->setValue(valueOfStep(step, parameterInfo[index].max));
    }

    static void runBlocks(juce::AudioPluginInstance& instance, int count)
    {
        for (int i = 0; i < count; ++i)
            runMidiBlock(instance);
    }

    static void pump(int milliseconds) { juce::MessageManager::getInstance()->runDispatchLoopUntil(milliseconds); }

    // Runs the message thread until the host's view equals expected, for at
    // most a few seconds; returns the view it ended with.
    static ParameterSteps hostViewAfterPumping(juce::AudioPluginInstance& instance, const ParameterSteps& expected)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (hostSteps(instance) != expected && std::chrono::steady_clock::now() < deadline)
            pump(10);
        return hostSteps(instance);
    }

    enum class Origin {
        plugIn,        // the plug-in set the values itself (a program, MIDI)
        restoredByHost // the host gave it a state
    };

    // See the top of the file.
    bool hostViewFollows(Origin origin) const { return ! isVst3() || origin == Origin::restoredByHost; }

    // The plug-in holds expected now; once the message thread has run, the
    // host's view does too where it follows, and so do the host's program
    // and the plug-in's.
    void expectEverywhere(juce::AudioPluginInstance& instance, const ParameterSteps& expected, int program,
                          const char* step, Origin origin = Origin::plugIn)
    {
        SCOPED_TRACE(step);
        const auto plugin = pluginStateView(instance, isVst3());
        EXPECT_EQ(plugin.steps, expected) << "plug-in: " << stepsText(plugin.steps);
        EXPECT_EQ(plugin.programNumber, program);

        if (hostViewFollows(origin))
        {
            const auto host = hostViewAfterPumping(instance, expected);
            EXPECT_EQ(host, expected) << "host: " << stepsText(host);
            EXPECT_EQ(instance.getCurrentProgram(), program);
        }
        else
        {
            pump(100);
            runBlocks(instance, 2);
            pump(20);
        }
        const auto after = pluginStateView(instance, isVst3());
        EXPECT_EQ(after.steps, expected) << "plug-in after the message thread ran";
        EXPECT_EQ(after.programNumber, program) << "plug-in after the message thread ran";
    }

    // Rebuilds the engine (a new rate) and plays a test signal: instances
    // whose parameters hold the same steps play the same samples.
    static StereoSignal playAfterRebuild(juce::AudioPluginInstance& instance)
    {
        instance.releaseResources();
        instance.prepareToPlay(48000.0, 512);
        auto signal = makeTestSignal(48000.0, 24000);
        processInBlocks(instance, signal, { 512 });
        return signal;
    }

    static void expectSameAudio(const StereoSignal& actual, const StereoSignal& expected)
    {
        EXPECT_EQ(firstDifference(actual.left, expected.left), -1);
        EXPECT_EQ(firstDifference(actual.right, expected.right), -1);
    }

    std::unique_ptr<juce::AudioPluginInstance> loadPrepared()
    {
        auto instance = load(44100.0, 64);
        if (instance != nullptr)
        {
            instance->prepareToPlay(44100.0, 64);
            runBlocks(*instance, 2);
            pump(20);
        }
        return instance;
    }

    // A plug-in given the program and then each edit slowly: the message
    // thread and blocks run after every change.
    std::unique_ptr<juce::AudioPluginInstance> slowlyEdited(int program, const Edits& edits)
    {
        auto instance = loadPrepared();
        if (instance == nullptr)
            return instance;
        instance->setCurrentProgram(program);
        runBlocks(*instance, 2);
        pump(50);
        for (const auto& edit : edits)
        {
            setEdits(*instance, { edit });
            runBlocks(*instance, 2);
            pump(20);
        }
        return instance;
    }

    // The rest of the sequence, from the state just after the edits reached
    // the plug-in: blocks and the message thread, suspending and resuming, the
    // host's VST3 activation, the audio, and the state in a fresh instance.
    void followThrough(juce::AudioPluginInstance& instance, const ParameterSteps& expected, int program,
                       const StereoSignal& slowAudio)
    {
        runBlocks(instance, 1);
        expectEverywhere(instance, expected, program, "after a block and the message thread");

        runBlocks(instance, 20);
        pump(100);
        runBlocks(instance, 20);
        expectEverywhere(instance, expected, program, "after more blocks and message thread time");

        instance.releaseResources();
        instance.prepareToPlay(44100.0, 64);
        runBlocks(instance, 4);
        expectEverywhere(instance, expected, program, "after suspend and resume");

        instance.reset(); // a VST3 host deactivates and activates the component
        runBlocks(instance, 4);
        expectEverywhere(instance, expected, program, "after the host's activation");

        expectSameAudio(playAfterRebuild(instance), slowAudio);
        expectEverywhere(instance, expected, program, "after playing at another rate");

        juce::MemoryBlock saved;
        instance.getStateInformation(saved);
        auto restored = loadPrepared();
        ASSERT_NE(restored, nullptr);
        restored->setStateInformation(saved.getData(), (int) saved.getSize());
        runBlocks(*restored, 4);
        expectEverywhere(*restored, expected, program, "restored in a fresh instance", Origin::restoredByHost);
        expectSameAudio(playAfterRebuild(*restored), slowAudio);
    }
};

// Pick a preset, tweak it at once, save the song: the edits must survive.
TEST_P(HostedProgramViewTest, EditsRightAfterAProgramSelectionSurviveEverything)
{
    const Edits edits { { kIntensity, 10 },  { kRepeatRate, 20 }, { kHissLevel, 30 }, { kTapeLength, 40 },
                        { kEchoVolume, 50 }, { kTreble, 60 },     { kInputRight, 70 } };
    const auto expected = withEdits(practicallyDigital(), edits);

    auto slow = slowlyEdited(2, edits);
    ASSERT_NE(slow, nullptr);
    expectEverywhere(*slow, expected, 2, "edited slowly");
    const auto slowAudio = playAfterRebuild(*slow);

    for (const auto how : selections())
    {
        SCOPED_TRACE(how == Selection::programParameter ? "program parameter" : "program list");
        auto instance = loadPrepared();
        ASSERT_NE(instance, nullptr);

        select(*instance, how, 2);
        setEdits(*instance, edits); // at once: no block, no message thread in between
        EXPECT_EQ(pluginStateView(*instance, isVst3()).steps, expected) << "right after the edits";

        followThrough(*instance, expected, 2, slowAudio);
    }
}

// A program change and controllers in one block, more controllers in the
// next; the plug-in follows MIDI program changes (Settings.xml) and maps the
// controllers (MidiMap.xml).
TEST_P(HostedProgramViewTest, ControllersInTheBlockOfAMidiProgramChangeAndTheNextSurviveEverything)
{
    ASSERT_TRUE(pluginDataFolder()
                    .getChildFile("Settings.xml")
                    .replaceWithText("<ZELVINOSETTINGS><SETTING ID=\"glb_rpc\" Value=\"1\"/></ZELVINOSETTINGS>"));
    ASSERT_TRUE(pluginDataFolder()
                    .getChildFile("MidiMap.xml")
                    .replaceWithText("<ZELVINOMIDIMAP>"
                                     "<PARAM ID=\"rpt_rate\" CC=\"20\" Channel=\"0\" Min=\"0\" Max=\"127\"/>"
                                     "<PARAM ID=\"intensity\" CC=\"21\" Channel=\"0\" Min=\"0\" Max=\"127\"/>"
                                     "<PARAM ID=\"eq_treb\" CC=\"22\" Channel=\"0\" Min=\"0\" Max=\"127\"/>"
                                     "<PARAM ID=\"st_wide\" CC=\"23\" Channel=\"0\" Min=\"0\" Max=\"127\"/>"
                                     "</ZELVINOMIDIMAP>"));

    // JUCE's VST3 host passes controllers as parameter changes without their
    // place in the block, and JUCE's VST3 client puts those ahead of the
    // block's events: there the program change comes last and wins.
    const Edits sameBlock { { kRepeatRate, 20 }, { kIntensity, 30 } };
    const Edits nextBlock { { kTreble, 77 }, { kStereoWidth, 99 } };
    auto edits = isVst3() ? Edits {} : sameBlock;
    edits.insert(edits.end(), nextBlock.begin(), nextBlock.end());
    const auto expected = withEdits(dirtySoundOnSound(), edits);

    auto slow = slowlyEdited(6, edits);
    ASSERT_NE(slow, nullptr);
    expectEverywhere(*slow, expected, 6, "edited slowly");
    const auto slowAudio = playAfterRebuild(*slow);

    auto instance = loadPrepared();
    ASSERT_NE(instance, nullptr);
    runMidiBlock(*instance, { juce::MidiMessage::programChange(1, 6), juce::MidiMessage::controllerEvent(1, 20, 20),
                              juce::MidiMessage::controllerEvent(1, 21, 30) });
    EXPECT_EQ(pluginStateView(*instance, isVst3()).steps,
              withEdits(dirtySoundOnSound(), isVst3() ? Edits {} : sameBlock));
    runMidiBlock(*instance,
                 { juce::MidiMessage::controllerEvent(1, 22, 77), juce::MidiMessage::controllerEvent(1, 23, 99) });
    EXPECT_EQ(pluginStateView(*instance, isVst3()).steps, expected) << "right after the second block";

    followThrough(*instance, expected, 6, slowAudio);
}

// The host's view follows every program it selects, whether the program
// changes many parameters or one; the message thread may run before or after
// the next block.
TEST_P(HostedProgramViewTest, TheHostSeesTheValuesOfEveryProgramItSelects)
{
    for (const auto how : selections())
    {
        SCOPED_TRACE(how == Selection::programParameter ? "program parameter" : "program list");
        auto instance = loadPrepared();
        ASSERT_NE(instance, nullptr);
        bool messageThreadFirst = false;
        for (const auto& program : someFactoryPrograms())
        {
            SCOPED_TRACE(program.name);
            select(*instance, how, program.number);
            if (messageThreadFirst)
                pump(50);
            messageThreadFirst = ! messageThreadFirst;
            runBlocks(*instance, 1);
            expectEverywhere(*instance, program.steps(), program.number, "selected");
        }
    }
}

// A program number that the plug-in's VST3 client still holds from a
// selection must not select that program again after a state has been
// restored, not even once the 200 ms after the restore are over.
TEST_P(HostedProgramViewTest, AStateRestoredRightAfterASelectionKeepsItsProgram)
{
    auto instance = loadPrepared();
    ASSERT_NE(instance, nullptr);
    instance->setCurrentProgram(2);
    setEdits(*instance, { { kTreble, 5 } });
    runBlocks(*instance, 2);
    juce::MemoryBlock saved;
    instance->getStateInformation(saved);
    const auto expected = withEdits(practicallyDigital(), { { kTreble, 5 } });

    instance->setCurrentProgram(3);
    instance->setStateInformation(saved.getData(), (int) saved.getSize());
    std::this_thread::sleep_for(std::chrono::milliseconds(250));
    runBlocks(*instance, 4);
    expectEverywhere(*instance, expected, 2, "restored", Origin::restoredByHost);
}

INSTANTIATE_TEST_SUITE_P(Formats, HostedProgramViewTest, allPluginFormats(), formatName);
} // namespace
