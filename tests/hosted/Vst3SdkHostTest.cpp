// The built VST3 in a host written against the SDK alone that behaves like
// Ardour (Vst3TestHost): programs chosen through the program parameter, edits
// right after them and states restored, while the host's audio thread runs
// blocks of varied sizes. Every sequence runs many times with random pauses,
// since what goes wrong here depends on the order of threads and timers.
//
// What must hold each time: the plug-in never calls the component handler
// from inside a call of the host's (Ardour freezes there) nor off the host's
// UI thread; within a short time the host's shadow equals the plug-in's own
// values, which are the program's with the edits on top (nothing stale is
// written back), and the plug-in's state names the program.
#include "FactoryPrograms.h"
#include "ParameterStep.h"
#include "Vst3TestHost.h"
#include "XlibSetup.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <random>
#include <set>
#include <thread>

namespace
{
struct PluginValues
{
    int programNumber = -1;
    juce::String programName;
    ParameterSteps steps {};
};

// The component's state is the plug-in's XML document behind JUCE's header.
PluginValues pluginValues(Vst3TestHost& host)
{
    PluginValues values;
    const auto state = host.componentState();
    const auto xml = juce::AudioProcessor::getXmlFromBinary(state.data(), (int) state.size());
    if (xml == nullptr)
    {
        ADD_FAILURE() << "no plug-in state in the component's state";
        return values;
    }
    if (const auto* program = xml->getChildByName("PROGRAM"))
    {
        values.programNumber = program->getIntAttribute("NUMBER", -1);
        values.programName = program->getStringAttribute("NAME");
    }
    int i = 0;
    for (const auto* param : xml->getChildWithTagNameIterator("PARAM"))
        if (i < kNumParameters)
            values.steps[(size_t) i++] = param->getIntAttribute("ValueMidi");
    EXPECT_EQ(i, kNumParameters);
    return values;
}

ParameterSteps shadowSteps(const Vst3TestHost& host)
{
    const auto shadow = host.shadow();
    ParameterSteps steps {};
    for (int i = 0; i < kNumParameters; ++i)
        steps[(size_t) i] = stepOfValue(parameterInfo[i].max, (float) shadow[(size_t) i]);
    return steps;
}

class Vst3SdkHostTest : public ::testing::Test
{
protected:
    int pause(int most = 30) { return std::uniform_int_distribution<int>(0, most)(random); }

    // No component handler call inside a call of the host's (but those
    // named in tolerated, made where the host holds no lock), none off the
    // host's UI thread; the first few of each are named.
    static void expectHandlerCallsAllowed(const Vst3TestHost& host, const std::set<std::string>& tolerated = {})
    {
        int inside = 0, offThread = 0;
        std::string named;
        for (const auto& call : host.handlerCalls())
        {
            const bool badInside = call.underProcessLock || (call.insideHostCall && tolerated.count(call.during) == 0);
            inside += badInside ? 1 : 0;
            offThread += call.onHostThread ? 0 : 1;
            if ((badInside || ! call.onHostThread) && named.size() < 400)
                named += call.what + (badInside ? " (inside " + call.during + ")" : "")
                         + (call.underProcessLock ? " (under the process lock)" : "")
                         + (call.onHostThread ? "" : " (off the host's thread)") + "; ";
        }
        EXPECT_EQ(inside, 0) << "component handler calls from inside a call of the host's (Ardour would freeze): "
                             << named;
        EXPECT_EQ(offThread, 0) << "component handler calls off the host's UI thread: " << named;
    }

    // Lets the host run until the plug-in holds the expected values and
    // program and the host's shadow equals them, for at most a second; then
    // a little longer, and they must still hold.
    static void expectSettled(Vst3TestHost& host, const ParameterSteps& expected, int program, const char* name)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(1);
        PluginValues plugin;
        ParameterSteps shadow {};
        const auto settled = [&] {
            plugin = pluginValues(host);
            shadow = shadowSteps(host);
            return plugin.steps == expected && shadow == expected && plugin.programNumber == program;
        };
        while (! settled() && std::chrono::steady_clock::now() < deadline)
            host.idle(10);
        host.idle(40);
        settled();
        EXPECT_EQ(plugin.steps, expected) << "the plug-in's values: " << stepsText(plugin.steps);
        EXPECT_EQ(shadow, plugin.steps) << "the host's shadow: " << stepsText(shadow);
        EXPECT_EQ(plugin.programNumber, program);
        EXPECT_EQ(plugin.programName, juce::String(name));
    }

    // Lets the host run until the plug-in has passed values on with
    // performEdit since the first callsBefore handler calls: its UI tick
    // passes every value a program changed at once. Under load that may take
    // far longer than the few blocks it takes otherwise.
    static void idleUntilToldOfValues(Vst3TestHost& host, size_t callsBefore)
    {
        const auto told = [&] {
            const auto calls = host.handlerCalls();
            return std::any_of(calls.begin() + (std::ptrdiff_t) std::min(callsBefore, calls.size()), calls.end(),
                               [](const auto& call) { return call.what.rfind("performEdit", 0) == 0; });
        };
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
        while (! told() && std::chrono::steady_clock::now() < deadline)
            host.idle(10);
        EXPECT_TRUE(told()) << "the plug-in never told the host of the program's values";
    }

    static const FactoryProgram& programNumbered(int number)
    {
        for (const auto& program : someFactoryPrograms())
            if (program.number == number)
                return program;
        throw std::invalid_argument("no such program in the table");
    }

    void programsChosenThroughTheProgramParameter(int rounds)
    {
        for (int round = 0; round < rounds; ++round)
        {
            SCOPED_TRACE("round " + std::to_string(round));
            auto host = startHost();
            ASSERT_TRUE(host->isValid());
            auto programs = someFactoryPrograms();
            std::shuffle(programs.begin(), programs.end(), random);
            for (const auto& program : programs)
            {
                SCOPED_TRACE(program.name);
                host->setProgram(program.number);
                host->idle(pause());
                expectSettled(*host, program.steps(), program.number, program.name);
            }
            EXPECT_GT(host->blocksProcessed(), 0);
            host->shutDown();
            expectHandlerCallsAllowed(*host);
        }
    }

    // Choose a preset, tweak it at once: the edits stay on top of the program.
    void editsRightAfterAProgram(int rounds)
    {
        const Edits edits { { kIntensity, 10 },  { kRepeatRate, 20 }, { kHissLevel, 30 }, { kTapeLength, 40 },
                            { kEchoVolume, 50 }, { kTreble, 60 },     { kInputRight, 70 } };
        for (int round = 0; round < rounds; ++round)
        {
            SCOPED_TRACE("round " + std::to_string(round));
            auto host = startHost();
            ASSERT_TRUE(host->isValid());
            for (const int number : { 2, 5, 8 })
            {
                const auto& program = programNumbered(number);
                SCOPED_TRACE(program.name);
                const size_t callsBefore = host->handlerCalls().size();
                host->setProgram(program.number);
                // Odd rounds: the edits come once the plug-in has told the
                // host of the program: in the audio stream, and with its
                // window open also through performEdit. (An edit that the
                // host queues in the few milliseconds between the block after
                // a program change and the plug-in's next tick on the UI
                // thread is overtaken: performEdit races with the host's
                // queued edits.)
                if (round % 2 == 1 && withWindow)
                    idleUntilToldOfValues(*host, callsBefore);
                else if (round % 2 == 1)
                    host->idle(80 + pause(40));
                for (const auto& [index, step] : edits)
                    host->setParameter(index, valueOfStep(step, parameterInfo[index].max));
                expectSettled(*host, withEdits(program.steps(), edits), program.number, program.name);
            }
            host->shutDown();
            expectHandlerCallsAllowed(*host);
        }
    }

    // Hosts restore a state by giving it to the component and then to the
    // controller; a program chosen just before must not come back.
    void stateRestoredAfterAProgram(int rounds)
    {
        const Edits edits { { kTreble, 5 }, { kStereoWidth, 99 } };
        const auto& saved = programNumbered(2);
        const auto savedSteps = withEdits(saved.steps(), edits);
        std::vector<char> state;
        {
            auto source = startHost();
            ASSERT_TRUE(source->isValid());
            source->setProgram(saved.number);
            for (const auto& [index, step] : edits)
                source->setParameter(index, valueOfStep(step, parameterInfo[index].max));
            expectSettled(*source, savedSteps, saved.number, saved.name);
            state = source->componentState();
        }

        for (int round = 0; round < rounds; ++round)
        {
            SCOPED_TRACE("round " + std::to_string(round));
            auto host = startHost();
            ASSERT_TRUE(host->isValid());
            for (const int before : { 5, 8, 3 })
            {
                SCOPED_TRACE("after program " + std::to_string(before));
                host->setProgram(before);
                host->idle(pause());
                host->restoreState(state);
                host->idle(pause());
                expectSettled(*host, savedSteps, saved.number, saved.name);
            }
            host->shutDown();
            // JUCE 7.0.5's VST3 controller itself asks the host to re-read
            // every value at the end of setComponentState, with no way for the
            // plug-in to put it off; a host restoring a session holds no lock
            // there.
            expectHandlerCallsAllowed(*host, { "setComponentState" });
        }
    }

    std::unique_ptr<Vst3TestHost> startHost()
    {
        auto host = std::make_unique<Vst3TestHost>(Vst3TestHost::binaryToTest(), random());
        if (host->isValid())
        {
            if (withWindow)
            {
                EXPECT_TRUE(host->openEditor());
            }
            host->startAudio();
            host->idle(pause());
        }
        return host;
    }

    std::mt19937 random { 20261213 };
    bool withWindow = false;
};

TEST_F(Vst3SdkHostTest, ProgramsChosenThroughTheProgramParameterArriveEverywhere)
{
    programsChosenThroughTheProgramParameter(8);
}

TEST_F(Vst3SdkHostTest, EditsRightAfterAProgramStayOnTopOfIt)
{
    editsRightAfterAProgram(6);
}

TEST_F(Vst3SdkHostTest, AStateRestoredAfterAProgramHoldsItsOwnValues)
{
    stateRestoredAfterAProgram(8);
}

// The same with the plug-in's window open: the plug-in's message thread is
// then the host's UI thread, from which it may and does call the component
// handler, but never from inside a call of the host's (Ardour's freeze).
// Puts a window on the display: one at a time with the other display tests.
class Vst3SdkHostWindowTest : public Vst3SdkHostTest
{
protected:
    void SetUp() override
    {
        if (std::getenv("DISPLAY") == nullptr)
            GTEST_SKIP() << "needs a display (run under xvfb-run)";
        prepareXlibForJuce();
        withWindow = true;
    }
};

TEST_F(Vst3SdkHostWindowTest, ProgramsChosenThroughTheProgramParameterArriveEverywhere)
{
    programsChosenThroughTheProgramParameter(3);
}

// The program's values reach the host through performEdit from the host's
// UI thread only after a block has applied the host's queued edits, so the
// edits are what the host hears, not the program's values behind them.
TEST_F(Vst3SdkHostWindowTest, EditsRightAfterAProgramStayOnTopOfIt)
{
    editsRightAfterAProgram(2);
}

TEST_F(Vst3SdkHostWindowTest, AStateRestoredAfterAProgramHoldsItsOwnValues)
{
    stateRestoredAfterAProgram(3);
}

// A host removes the plug-in right after choosing a program: whatever the
// plug-in still had to tell the host must not reach a released controller.
TEST_F(Vst3SdkHostTest, RemovingThePlugInRightAfterAProgramChangeIsSafe)
{
    for (int round = 0; round < 30; ++round)
    {
        SCOPED_TRACE("round " + std::to_string(round));
        auto host = startHost();
        ASSERT_TRUE(host->isValid());
        host->setProgram(someFactoryPrograms()[(size_t) round % someFactoryPrograms().size()].number);
        std::this_thread::sleep_for(std::chrono::milliseconds(pause()));
        host->stopAudio();
        host->shutDown();
        expectHandlerCallsAllowed(*host);
        host.reset();
        std::this_thread::sleep_for(std::chrono::milliseconds(pause(10)));
    }
}
} // namespace
