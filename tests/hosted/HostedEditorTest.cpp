// The built plug-ins' editor as a host opens it: created through the
// format's own editor, attached to a window on the display, opened and closed
// again and again, also while audio runs on another thread and parameters are
// automated from a third; and a program stored by real clicks on the panel. Run in the sanitizer builds, these find
// leaks, uses after free and data races between the editor's timer and the other threads.
#include "HostWindow.h"
#include "HostedFixture.h"
#include "ProgramRecord.h"
#include "ScreenGrab.h"
#include "XTestPointer.h"
#include "XlibSetup.h"

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

namespace
{
// Opens the editor in a window, lets it run for 'milliseconds' (its refresh
// runs every 40 ms), and closes it as a host does: window first, then the
// editor. Returns the size that the editor reported.
juce::Rectangle<int> openAndClose(juce::AudioPluginInstance& instance, int milliseconds)
{
    std::unique_ptr<juce::AudioProcessorEditor> editor(instance.createEditorIfNeeded());
    EXPECT_NE(editor, nullptr);
    if (editor == nullptr)
        return {};
    EXPECT_EQ(instance.getActiveEditor(), editor.get());

    juce::Rectangle<int> size;
    {
        HostWindow window(*editor);
        // The format's window takes the plug-in's size once it is attached.
        for (int waited = 0; waited < 5000 && editor->getWidth() != 1024; waited += 10)
            pumpMessages(10);
        pumpMessages(milliseconds);
        size = editor->getLocalBounds();
        window.removeChildComponent(editor.get());
    }
    editor.reset();
    EXPECT_EQ(instance.getActiveEditor(), nullptr);
    return size;
}

class HostedEditorTest : public HostedPluginTest
{
protected:
    void SetUp() override
    {
        if (std::getenv("DISPLAY") == nullptr)
            GTEST_SKIP() << "needs a display (run under xvfb-run)";
        prepareXlibForJuce();
        HostedPluginTest::SetUp();
    }
};

TEST_P(HostedEditorTest, OpensAtThePanelsSizeAndClosesAgainAndAgain)
{
    auto instance = load(44100.0, 512);
    ASSERT_NE(instance, nullptr);
    EXPECT_TRUE(instance->hasEditor());
    for (int round = 0; round < 6; ++round)
    {
        SCOPED_TRACE(round);
        EXPECT_EQ(openAndClose(*instance, round % 2 == 0 ? 120 : 0), juce::Rectangle<int>(0, 0, 1024, 447));
    }
}

TEST_P(HostedEditorTest, OpensAndClosesWhileAudioRunsAndParametersAreAutomated)
{
    auto instance = load(48000.0, 256);
    ASSERT_NE(instance, nullptr);
    instance->prepareToPlay(48000.0, 256);
    const auto& parameters = instance->getParameters();

    std::atomic<bool> stop { false };
    std::atomic<bool> finite { true };
    std::atomic<int> blocks { 0 };
    std::thread audio([&] {
        auto signal = makeTestSignal(48000.0, 256);
        juce::AudioBuffer<float> buffer(2, 256);
        juce::MidiBuffer midi;
        while (! stop)
        {
            buffer.copyFrom(0, 0, signal.left.data(), 256);
            buffer.copyFrom(1, 0, signal.right.data(), 256);
            midi.clear();
            instance->processBlock(buffer, midi);
            if (! allFinite(buffer))
                finite = false;
            ++blocks;
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
    });
    std::thread automation([&] {
        juce::Random random(11);
        while (! stop)
        {
            // The main panel's parameters, which the editor's refresh reads.
            parameters[random.nextInt(13)]->setValue(random.nextFloat());
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
    });

    for (int round = 0; round < 8; ++round)
    {
        SCOPED_TRACE(round);
        EXPECT_EQ(openAndClose(*instance, 60 + 40 * (round % 3)), juce::Rectangle<int>(0, 0, 1024, 447));
    }

    stop = true;
    audio.join();
    automation.join();
    EXPECT_GT(blocks.load(), 0);
    EXPECT_TRUE(finite);
    instance->releaseResources();
}

// What the host's window shows, raised above all others; null when the
// window cannot be read.
juce::Image grabWindow(juce::Component& window)
{
    raiseWindow((unsigned long) (juce::pointer_sized_uint) window.getWindowHandle());
    return pictureOf(window);
}

bool sameIn(const juce::Image& a, const juce::Image& b, juce::Rectangle<int> area)
{
    if (! a.isValid() || ! b.isValid())
        return false;
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            if (a.getPixelAt(x, y) != b.getPixelAt(x, y))
                return false;
    return true;
}

// Lets the plug-in run until the window's picture meets the condition, for
// at most 20 s; returns the last picture.
template <typename Condition>
juce::Image waitForPicture(juce::Component& window, Condition&& condition)
{
    juce::Image picture;
    for (int waited = 0; waited < 20000; waited += 100)
    {
        pumpMessages(100);
        picture = grabWindow(window);
        if (picture.isValid() && condition(picture))
            break;
    }
    return picture;
}

// The panel that the host's window shows is the plug-in's own: its bottom
// strip, where no control lies, is the background picture pixel for pixel;
// and its refresh follows the host: mains switched off by the host put the
// meter's lamp out.
TEST_P(HostedEditorTest, TheHostsWindowShowsThePanelFollowingTheHost)
{
    const auto background =
        juce::ImageFileFormat::loadFrom(juce::File(ZELVINO_SOURCE_DIR "/resources/images/background.png"));
    ASSERT_TRUE(background.isValid());
    const juce::Rectangle<int> bottomStrip(0, 385, 1024, 62);
    const juce::Rectangle<int> meter(158, 112, 121, 61);

    auto instance = load(44100.0, 512);
    ASSERT_NE(instance, nullptr);
    instance->getParameters()[kMains]->setValue(1.0f);
    std::unique_ptr<juce::AudioProcessorEditor> editor(instance->createEditorIfNeeded());
    ASSERT_NE(editor, nullptr);
    {
        HostWindow window(*editor);
        for (int waited = 0; waited < 5000 && editor->getWidth() != 1024; waited += 10)
            pumpMessages(10);
        ASSERT_EQ(editor->getLocalBounds(), juce::Rectangle<int>(0, 0, 1024, 447));

        const auto shown = waitForPicture(window,
                                          [&](const juce::Image& p) { return sameIn(p, background, bottomStrip); });
        EXPECT_TRUE(sameIn(shown, background, bottomStrip));
        EXPECT_FALSE(sameIn(shown, background, meter)) << "the meter's lamp is not lit";

        saveScreenshot(shown, juce::String("hosted-") + GetParam().formatName + "-editor");

        instance->getParameters()[kMains]->setValue(0.0f);
        const auto off = waitForPicture(window, [&](const juce::Image& p) { return ! sameIn(p, shown, meter); });
        EXPECT_FALSE(sameIn(off, shown, meter)) << "the lamp did not go out";

        window.removeChildComponent(editor.get());
    }
    editor.reset();
}

void processOneBlock(juce::AudioPluginInstance& instance)
{
    juce::AudioBuffer<float> buffer(2, 512);
    buffer.clear();
    juce::MidiBuffer midi;
    instance.processBlock(buffer, midi);
}

juce::File bankFile()
{
    return juce::File::getSpecialLocation(juce::File::userApplicationDataDirectory)
        .getChildFile("Velmora")
        .getChildFile("Zelvino Mk2")
        .getChildFile("Zelvino_DefaultBank.ZelvinoBank");
}

// One record of the bank file as it is on disk: its name and its steps (the
// defaults where it names no value).
struct StoredProgram
{
    std::string name;
    ParameterSteps steps {};

    bool operator==(const StoredProgram& other) const { return name == other.name && steps == other.steps; }
};

StoredProgram storedProgram(int slot)
{
    StoredProgram stored;
    juce::MemoryBlock bytes;
    if (! bankFile().loadFileAsData(bytes) || bytes.getSize() != kBankBytes)
        return stored;
    ProgramRecord record;
    std::memcpy(&record, static_cast<const char*>(bytes.getData()) + size_t(slot) * kProgramRecordBytes,
                sizeof(record));
    stored.name = readTextField(record.name);
    stored.steps = defaultSteps();
    for (const auto& programSlot : record.slots)
        for (int i = 0; i < kNumParameters; ++i)
            if (readTextField(programSlot.id) == parameterInfo[i].id)
                stored.steps[(size_t) i] = programSlot.value;
    return stored;
}

// The host selects a program and sets new values; the user stores them with
// real clicks on the host's window: the write button, then the OK button of
// the notice. The bank file holds it at once, and a fresh instance of the
// plug-in, closed and loaded again, has it under its name and with its
// values.
TEST_P(HostedEditorTest, AProgramStoredThroughThePanelIsThereAfterReopening)
{
    if (! canSendRealClicks())
        GTEST_SKIP() << "the display offers no XTEST extension";
    const auto background =
        juce::ImageFileFormat::loadFrom(juce::File(ZELVINO_SOURCE_DIR "/resources/images/background.png"));
    ASSERT_TRUE(background.isValid());
    const juce::Rectangle<int> bottomStrip(0, 385, 1024, 62);
    const juce::Rectangle<int> messageBox(212, 118, 600, 210);
    const juce::Point<int> writeButton(343, 79), noticeOkButton(512, 298);
    constexpr int slot = 30;
    auto steps = deterministicSteps();
    steps[kSyncSwitch] = 1;

    std::string name;
    {
        auto instance = load(44100.0, 512);
        ASSERT_NE(instance, nullptr);
        instance->prepareToPlay(44100.0, 512);
        instance->setCurrentProgram(slot);
        processOneBlock(*instance); // a VST3 host passes the selection with a block
        setSteps(*instance, steps);
        processOneBlock(*instance);
        name = instance->getProgramName(slot).toStdString();
        ASSERT_FALSE(name.empty());
        ASSERT_NE(storedProgram(slot).steps, steps) << "the slot holds these values already";

        std::unique_ptr<juce::AudioProcessorEditor> editor(instance->createEditorIfNeeded());
        ASSERT_NE(editor, nullptr);
        {
            HostWindow window(*editor);
            ASSERT_TRUE(pumpUntil([&] { return editor->getWidth() == 1024; }));
            const auto before =
                waitForPicture(window, [&](const juce::Image& p) { return sameIn(p, background, bottomStrip); });
            ASSERT_TRUE(sameIn(before, background, bottomStrip)) << "the panel was not drawn";
            const auto origin = window.getScreenPosition();

            sendRealClick(origin.x + writeButton.x, origin.y + writeButton.y);
            EXPECT_TRUE(pumpUntil([&] {
                return storedProgram(slot) == StoredProgram { name, steps };
            })) << "the bank file does not hold the program";
            // The box is near-black once it has faded in.
            const auto boxIsShown = [&](const juce::Image& p) {
                return p.getPixelAt(230, 310).getBrightness() < 0.12f;
            };
            const auto notice = waitForPicture(window, boxIsShown);
            EXPECT_TRUE(boxIsShown(notice)) << "no notice";
            saveScreenshot(notice, juce::String("hosted-") + GetParam().formatName + "-program-stored");

            sendRealClick(origin.x + noticeOkButton.x, origin.y + noticeOkButton.y);
            const auto after = waitForPicture(window,
                                              [&](const juce::Image& p) { return sameIn(p, before, messageBox); });
            EXPECT_TRUE(sameIn(after, before, messageBox)) << "the notice stayed";
            window.removeChildComponent(editor.get());
        }
        editor.reset();
        instance->releaseResources();
    }

    auto reopened = load(44100.0, 512);
    ASSERT_NE(reopened, nullptr);
    reopened->prepareToPlay(44100.0, 512);
    EXPECT_EQ(reopened->getProgramName(slot).toStdString(), name);
    // The window is open while the host selects the program: a VST3 plug-in
    // may tell the host of the values only on the host's UI thread, which
    // it has through the window (JUCE 7.0.5's host keeps the values that
    // come with blocks out of its own view).
    std::unique_ptr<juce::AudioProcessorEditor> reopenedEditor(reopened->createEditorIfNeeded());
    ASSERT_NE(reopenedEditor, nullptr);
    {
        HostWindow window(*reopenedEditor);
        ASSERT_TRUE(pumpUntil([&] { return window.painted; }));
        reopened->setCurrentProgram(slot);
        processOneBlock(*reopened);
        const auto& parameters = reopened->getParameters();
        const auto valuesAreTheStoredOnes = [&] {
            for (int i = 0; i < kNumParameters; ++i)
                if (parameters[i]->getValue() != valueOfStep(steps[(size_t) i], parameterInfo[i].max))
                    return false;
            return true;
        };
        // A VST3 host's copies of the values follow on the plug-in's timer.
        EXPECT_TRUE(pumpUntil(valuesAreTheStoredOnes));
        EXPECT_EQ(reopened->getCurrentProgram(), slot);
        window.removeChildComponent(reopenedEditor.get());
    }
    reopenedEditor.reset();
    reopened->releaseResources();
    reopened.reset();

    // The next test in this process starts from the factory bank again.
    bankFile().deleteFile();
}

// Keys pressed after a click on a knob reach none of the panel's controls:
// the click leaves the keyboard alone, so Tab, Return and space change no
// parameter and no program (in a host they are the host's keys).
TEST_P(HostedEditorTest, KeysAfterAClickOnAKnobChangeNothing)
{
    if (! canSendRealClicks())
        GTEST_SKIP() << "the display offers no XTEST extension";
    const auto background =
        juce::ImageFileFormat::loadFrom(juce::File(ZELVINO_SOURCE_DIR "/resources/images/background.png"));
    ASSERT_TRUE(background.isValid());
    const juce::Rectangle<int> bottomStrip(0, 385, 1024, 62);
    const juce::Point<int> repeatRateKnob(529 + 37, 224 + 37), modeKnob(390 + 45, 163 + 45);

    auto instance = load(44100.0, 512);
    ASSERT_NE(instance, nullptr);
    instance->prepareToPlay(44100.0, 512);
    processOneBlock(*instance);
    const auto values = [&] {
        std::vector<float> v;
        for (auto* p : instance->getParameters())
            v.push_back(p->getValue());
        return v;
    };

    std::unique_ptr<juce::AudioProcessorEditor> editor(instance->createEditorIfNeeded());
    ASSERT_NE(editor, nullptr);
    {
        HostWindow window(*editor);
        ASSERT_TRUE(pumpUntil([&] { return editor->getWidth() == 1024; }));
        const auto before = waitForPicture(window,
                                           [&](const juce::Image& p) { return sameIn(p, background, bottomStrip); });
        ASSERT_TRUE(sameIn(before, background, bottomStrip)) << "the panel was not drawn";
        const auto origin = window.getScreenPosition();

        for (const auto knob : { repeatRateKnob, modeKnob })
        {
            sendRealClick(origin.x + knob.x, origin.y + knob.y);
            pumpMessages(200);
            const auto afterClick = values();
            const int program = instance->getCurrentProgram();
            for (const char* key : { "Tab", "Tab", "Tab", "Return", "space", "Return" })
            {
                sendRealKey(key);
                pumpMessages(60);
            }
            pumpMessages(300);
            EXPECT_EQ(values(), afterClick);
            EXPECT_EQ(instance->getCurrentProgram(), program);
        }
        saveScreenshot(pictureOf(window), juce::String("hosted-") + GetParam().formatName + "-keys-after-knob-click");
        window.removeChildComponent(editor.get());
    }
    editor.reset();
    instance->releaseResources();
}

INSTANTIATE_TEST_SUITE_P(Hosted, HostedEditorTest, allPluginFormats(), formatName);
} // namespace
