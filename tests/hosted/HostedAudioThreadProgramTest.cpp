// Programs chosen while the host's audio thread runs blocks, as in a real
// host: the host's list, the VST3 program parameter, a MIDI program change
// and a restored state, each followed at once or after a random pause by
// the next, many times over, and programs with edits right after them. The
// message loop runs on the test's thread.
//
// With the plug-in's window open the host's own view of every parameter
// must end equal to the plug-in's values. Without it, JUCE 7.0.5's VST3 host
// keeps the output parameter changes that carry them out of its own view,
// and a VST3 plug-in may call the host's component handler only on the
// host's UI thread, which it has only through an open window: there the
// plug-in must hold the program, and nothing may write stale values back
// over it. JUCE's VST2 host hears of every value at once, window or not.
#include "AudioThreadBlocks.h"
#include "FactoryPrograms.h"
#include "HostWindow.h"
#include "HostedFixture.h"
#include "HostedStateView.h"
#include "MidiBlock.h"
#include "XlibSetup.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <random>
#include <thread>

namespace
{
enum class Choice {
    programList,      // setCurrentProgram
    programParameter, // the VST3 "Program" parameter
    midiProgramChange,
    restoredState
};

const char* nameOf(Choice choice)
{
    switch (choice)
    {
    case Choice::programList: return "program list";
    case Choice::programParameter: return "program parameter";
    case Choice::midiProgramChange: return "MIDI program change";
    case Choice::restoredState: return "restored state";
    }
    return "";
}

// The plug-in's values and program, and the host's view where the test
// asks for it, once equal to expected within a short time of message loop
// and blocks, and still so a little later.
void expectArrives(juce::AudioPluginInstance& instance, bool vst3, const ParameterSteps& expected, int program,
                   bool hostViewFollows)
{
    PluginStateView plugin;
    ParameterSteps host {};
    const auto holds = [&] {
        plugin = pluginStateView(instance, vst3);
        host = hostSteps(instance);
        return plugin.steps == expected && plugin.programNumber == program && (! hostViewFollows || host == expected);
    };
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (! holds() && std::chrono::steady_clock::now() < deadline)
        pumpMessages(10);
    for (int look = 0; look < 3; ++look) // nothing moves it away later: no stale value comes back
    {
        pumpMessages(30);
        holds();
        EXPECT_EQ(plugin.steps, expected) << "the plug-in: " << stepsText(plugin.steps);
        EXPECT_EQ(plugin.programNumber, program);
        if (hostViewFollows)
        {
            EXPECT_EQ(host, expected) << "the host's view: " << stepsText(host);
        }
        if (plugin.steps != expected || (hostViewFollows && host != expected))
            break;
    }
}

class AudioThreadProgramTest : public HostedPluginTest
{
protected:
    void SetUp() override
    {
        HostedPluginTest::SetUp();
        pluginDataFolder().createDirectory();
        // The plug-in follows MIDI program changes only when told to.
        ASSERT_TRUE(pluginDataFolder()
                        .getChildFile("Settings.xml")
                        .replaceWithText("<ZELVINOSETTINGS><SETTING ID=\"glb_rpc\" Value=\"1\"/></ZELVINOSETTINGS>"));
    }

    void TearDown() override { pluginDataFolder().getChildFile("Settings.xml").deleteFile(); }

    std::unique_ptr<juce::AudioPluginInstance> loadPrepared()
    {
        auto instance = load(44100.0, 512);
        if (instance != nullptr)
            instance->prepareToPlay(44100.0, 512);
        return instance;
    }

    std::vector<Choice> choices() const
    {
        if (isVst3())
            return { Choice::programList, Choice::programParameter, Choice::midiProgramChange, Choice::restoredState };
        return { Choice::programList, Choice::midiProgramChange, Choice::restoredState };
    }

    // A state saved from program 2 with edits, made slowly in an instance of
    // its own.
    struct SavedState
    {
        juce::MemoryBlock data;
        ParameterSteps steps {};
        int program = 2;
    };

    SavedState makeSavedState()
    {
        SavedState saved;
        const Edits edits { { kTreble, 5 }, { kStereoWidth, 99 }, { kIntensity, 33 } };
        for (const auto& program : someFactoryPrograms())
            if (program.number == saved.program)
                saved.steps = withEdits(program.steps(), edits);
        auto instance = loadPrepared();
        EXPECT_NE(instance, nullptr);
        if (instance == nullptr)
            return saved;
        instance->setCurrentProgram(saved.program);
        runMidiBlock(*instance);
        setSteps(*instance, saved.steps);
        runMidiBlock(*instance);
        EXPECT_EQ(pluginStateView(*instance, isVst3()).steps, saved.steps) << "the state to restore";
        instance->getStateInformation(saved.data);
        return saved;
    }

    static juce::AudioProcessorParameter* programParameter(juce::AudioPluginInstance& instance)
    {
        for (auto* parameter : instance.getParameters())
            if (parameter->getName(100) == "Program")
                return parameter;
        return nullptr;
    }

    // Makes the choice on the message thread while blocks run; returns the
    // steps and program the plug-in must end with.
    std::pair<ParameterSteps, int> choose(juce::AudioPluginInstance& instance, AudioThreadBlocks& blocks, Choice choice,
                                          const FactoryProgram& program, const SavedState& saved)
    {
        // For 200 ms after a restore the plug-in takes a program selection
        // as the index alone (hosts select one right after restoring).
        while (std::chrono::steady_clock::now() < lastRestore + std::chrono::milliseconds(220))
            pumpMessages(10);
        switch (choice)
        {
        case Choice::programList: instance.setCurrentProgram(program.number); break;
        case Choice::programParameter:
            if (auto* parameter = programParameter(instance))
                parameter->setValue(float(program.number) / 127.0f);
            else
                ADD_FAILURE() << "no program parameter";
            break;
        case Choice::midiProgramChange: blocks.sendMidi(juce::MidiMessage::programChange(1, program.number)); break;
        case Choice::restoredState:
            instance.setStateInformation(saved.data.getData(), (int) saved.data.getSize());
            lastRestore = std::chrono::steady_clock::now();
            return { saved.steps, saved.program };
        }
        return { program.steps(), program.number };
    }

    int pause(int most = 30) { return std::uniform_int_distribution<int>(0, most)(random); }

    // A program of the table other than the current one (hosts select the
    // current program again as nothing).
    const FactoryProgram& anotherProgram(int current)
    {
        const auto& programs = someFactoryPrograms();
        for (;;)
        {
            const auto& program = programs[(size_t) pause((int) programs.size() - 1)];
            if (program.number != current)
                return program;
        }
    }

    // A host chooses programs and edits some values right after each, while
    // blocks run: at once, after the host's thread has been busy for a few
    // milliseconds without running its message loop (blocks end meanwhile),
    // or once the plug-in has told the host of the program.
    void editRightAfterPrograms(juce::AudioPluginInstance& instance, bool hostViewFollows)
    {
        const Edits edits { { kIntensity, 10 },  { kRepeatRate, 20 }, { kHissLevel, 30 }, { kTapeLength, 40 },
                            { kEchoVolume, 50 }, { kTreble, 60 },     { kInputRight, 70 } };
        for (int round = 0; round < 9; ++round)
        {
            for (const int number : { 2, 5, 8 })
            {
                const auto& program = *std::find_if(someFactoryPrograms().begin(), someFactoryPrograms().end(),
                                                    [&](const auto& p) { return p.number == number; });
                SCOPED_TRACE(std::string(program.name) + ", round " + std::to_string(round));
                instance.setCurrentProgram(program.number);
                if (round % 3 == 1)
                    std::this_thread::sleep_for(std::chrono::milliseconds(1 + pause(40)));
                else if (round % 3 == 2)
                    pumpMessages(80 + pause(40));
                for (const auto& [index, step] : edits)
                    instance.getParameters()[index]->setValue(valueOfStep(step, parameterInfo[index].max));
                expectArrives(instance, isVst3(), withEdits(program.steps(), edits), program.number, hostViewFollows);
            }
        }
    }

    std::mt19937 random { 1213 };
    std::chrono::steady_clock::time_point lastRestore {};
};

class HostedAudioThreadProgramTest : public AudioThreadProgramTest
{
};

// Puts the plug-in's window on the display: one at a time with the other
// display tests.
class HostedWindowProgramTest : public AudioThreadProgramTest
{
protected:
    void SetUp() override
    {
        if (std::getenv("DISPLAY") == nullptr)
            GTEST_SKIP() << "needs a display (run under xvfb-run)";
        prepareXlibForJuce();
        AudioThreadProgramTest::SetUp();
    }

    // Shows the plug-in's window in a host window, runs blocks on an audio
    // thread while the body runs, and closes it all again.
    template <typename Body>
    void withWindowAndBlocks(juce::AudioPluginInstance& instance, Body&& body)
    {
        std::unique_ptr<juce::AudioProcessorEditor> editor(instance.createEditorIfNeeded());
        ASSERT_NE(editor, nullptr);
        HostWindow window(*editor);
        ASSERT_TRUE(pumpUntil([&] { return window.painted; }));
        AudioThreadBlocks blocks(instance, random());
        blocks.waitForBlocks(2);
        body(blocks);
        blocks.stop();
        window.removeChildComponent(editor.get());
    }
};

TEST_P(HostedAudioThreadProgramTest, ProgramsArriveAndStayWithoutTheWindow)
{
    const auto saved = makeSavedState();
    for (int round = 0; round < 2; ++round)
    {
        SCOPED_TRACE("round " + std::to_string(round));
        auto instance = loadPrepared();
        ASSERT_NE(instance, nullptr);
        AudioThreadBlocks blocks(*instance, random());
        blocks.waitForBlocks(2);
        const auto allChoices = choices();
        int current = 0;
        for (int step = 0; step < 10; ++step)
        {
            const auto choice = allChoices[(size_t) pause((int) allChoices.size() - 1)];
            const auto& program = anotherProgram(current);
            SCOPED_TRACE(std::string(nameOf(choice)) + " " + program.name);
            const auto [expected, number] = choose(*instance, blocks, choice, program, saved);
            current = number;
            pumpMessages(pause());
            expectArrives(*instance, isVst3(), expected, number, ! isVst3());
        }
        blocks.stop();
    }
}

// A host removes the plug-in right after a program change, while whatever
// the plug-in has still to tell the host is under way.
TEST_P(HostedAudioThreadProgramTest, RemovingThePlugInRightAfterAProgramChangeIsSafe)
{
    for (int round = 0; round < 20; ++round)
    {
        SCOPED_TRACE("round " + std::to_string(round));
        auto instance = loadPrepared();
        ASSERT_NE(instance, nullptr);
        AudioThreadBlocks blocks(*instance, random());
        blocks.waitForBlocks(1);
        instance->setCurrentProgram(someFactoryPrograms()[(size_t) round % someFactoryPrograms().size()].number);
        // Blocks run on; the host's message loop runs now and then, so that
        // what the plug-in queued for the host may still wait there when
        // the instance goes.
        if (round % 3 == 0)
            pumpMessages(pause());
        else
            std::this_thread::sleep_for(std::chrono::milliseconds(20 + pause(50)));
        blocks.stop();
        instance.reset();
        pumpMessages(pause(10));
    }
}

TEST_P(HostedWindowProgramTest, WithTheWindowOpenTheHostsViewFollowsEveryProgram)
{
    const auto saved = makeSavedState();
    auto instance = loadPrepared();
    ASSERT_NE(instance, nullptr);
    withWindowAndBlocks(*instance, [&](AudioThreadBlocks& blocks) {
        const auto allChoices = choices();
        int current = 0;
        for (int step = 0; step < 16; ++step)
        {
            const auto choice = allChoices[(size_t) step % allChoices.size()];
            const auto& program = anotherProgram(current);
            SCOPED_TRACE(std::string(nameOf(choice)) + " " + program.name);
            const auto [expected, number] = choose(*instance, blocks, choice, program, saved);
            current = number;
            pumpMessages(pause());
            expectArrives(*instance, isVst3(), expected, number, true);
            if (choice != Choice::restoredState)
            {
                EXPECT_EQ(instance->getCurrentProgram(), number);
            }
        }
    });
}

// Choose a preset and tweak it at once, with the window open: the host's
// edits stay on top of the program, in the plug-in and in the host's view.
// The VST3 tells the host of the program's values from its UI thread only
// after a block has applied the host's queued edits.
TEST_P(HostedWindowProgramTest, EditsRightAfterAProgramStayOnTopOfItWithTheWindowOpen)
{
    auto instance = loadPrepared();
    ASSERT_NE(instance, nullptr);
    withWindowAndBlocks(*instance, [&](AudioThreadBlocks&) { editRightAfterPrograms(*instance, true); });
}

// Without the window the VST3 host's view may stay behind (see the top), but
// the plug-in still ends with the host's edits on top of the program.
TEST_P(HostedAudioThreadProgramTest, EditsRightAfterAProgramStayOnTopOfIt)
{
    auto instance = loadPrepared();
    ASSERT_NE(instance, nullptr);
    AudioThreadBlocks blocks(*instance, random());
    blocks.waitForBlocks(2);
    editRightAfterPrograms(*instance, ! isVst3());
    blocks.stop();
}

INSTANTIATE_TEST_SUITE_P(Formats, HostedAudioThreadProgramTest, allPluginFormats(), formatName);
INSTANTIATE_TEST_SUITE_P(Formats, HostedWindowProgramTest, allPluginFormats(), formatName);
} // namespace
