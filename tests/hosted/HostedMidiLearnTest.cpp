// MIDI learn in the built plug-ins as a user does it in a host: the editor in
// the host's window, a real right click on a knob, "Start MIDI Learn" clicked
// in the plug-in's menu, a controller arriving in a block while the learn
// alert is open, "OK, Done." clicked; then the controller moves the knob's
// parameter and its echo leaves with the block. Every click goes through the
// X server's own pointer, so the plug-in's menu and alert, windows of their
// own, get them as from a mouse.
#include "HostWindow.h"
#include "HostedFixture.h"
#include "Layout.h"
#include "MidiBlock.h"
#include "RealPointer.h"
#include "XlibSetup.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <optional>

namespace
{
// Whether the host's window shows the plug-in's panel: its bottom strip,
// where no control lies, is the background picture.
bool showsThePanel(juce::Component& window)
{
    static const auto background =
        juce::ImageFileFormat::loadFrom(juce::File(ZELVINO_SOURCE_DIR "/resources/images/background.png"));
    const auto shown = pictureOf(window);
    if (! shown.isValid() || ! background.isValid())
        return false;
    for (int y = 385; y < 447; ++y)
        for (int x = 0; x < 1024; ++x)
            if (shown.getPixelAt(x, y) != background.getPixelAt(x, y))
                return false;
    return true;
}

// The first window on the screen that is not among 'before' and meets the
// condition, once there is one.
std::optional<ScreenWindow> awaitNewWindow(const std::vector<ScreenWindow>& before,
                                           const std::function<bool(const ScreenWindow&)>& wanted)
{
    std::optional<ScreenWindow> found;
    pumpUntil([&] {
        for (const auto& w : mappedScreenWindows())
            if (std::none_of(before.begin(), before.end(), [&](const auto& b) { return b.id == w.id; }) && wanted(w))
            {
                found = w;
                return true;
            }
        return false;
    });
    return found;
}

bool isOnScreen(unsigned long id)
{
    const auto windows = mappedScreenWindows();
    return std::any_of(windows.begin(), windows.end(), [id](const auto& w) { return w.id == id; });
}

// A click as a user makes it: the pointer goes there, then the button goes
// down and up, with the host running in between.
void realClick(juce::Point<int> screen, int button)
{
    realPointerMoveTo(screen.x, screen.y);
    pumpMessages(100);
    realPointerMoveTo(screen.x + 1, screen.y);
    pumpMessages(100);
    realPointerButton(button, true);
    pumpMessages(100);
    realPointerButton(button, false);
    pumpMessages(100);
}

// The vertical middle of the rows of a picture that hold text in the given
// colour; -1 when there are none.
int middleOfRowsIn(const juce::Image& picture, juce::Colour colour)
{
    int first = -1, last = -1;
    for (int y = 0; y < picture.getHeight(); ++y)
        for (int x = 0; x < picture.getWidth(); ++x)
        {
            const auto p = picture.getPixelAt(x, y);
            if (std::abs(p.getRed() - colour.getRed()) < 24 && std::abs(p.getGreen() - colour.getGreen()) < 24
                && std::abs(p.getBlue() - colour.getBlue()) < 24)
            {
                first = first < 0 ? y : first;
                last = y;
                break;
            }
        }
    return first < 0 ? -1 : (first + last) / 2;
}

// The learn alert as JUCE lays it out: the same kind of window made by this
// program's own JUCE with the same texts, so its size and the place of its
// "OK, Done." button are those of the plug-in's.
struct LearnAlertLayout
{
    juce::Rectangle<int> bounds, okButton;
};

LearnAlertLayout learnAlertLayout()
{
    std::unique_ptr<juce::AlertWindow> twin(juce::LookAndFeel::getDefaultLookAndFeel().createAlertWindow(
        "MIDI Learn", "Move any controller on your MIDI device. Close this window when you're done.", "OK, Done.",
        "Abort", {}, juce::MessageBoxIconType::InfoIcon, 2, nullptr));
    LearnAlertLayout layout { twin->getLocalBounds(), {} };
    for (auto* child : twin->getChildren())
        if (auto* button = dynamic_cast<juce::TextButton*>(child);
            button != nullptr && button->getButtonText() == "OK, Done.")
            layout.okButton = button->getBounds();
    return layout;
}

juce::File midiMapFile()
{
    return juce::File::getSpecialLocation(juce::File::userApplicationDataDirectory)
        .getChildFile("Velmora/Zelvino Mk2/MidiMap.xml");
}

class HostedMidiLearnTest : public HostedPluginTest
{
protected:
    void SetUp() override
    {
        if (std::getenv("DISPLAY") == nullptr)
            GTEST_SKIP() << "needs a display (run under xvfb-run)";
        prepareXlibForJuce();
        if (! realPointerAvailable())
            GTEST_SKIP() << "the display offers no XTEST";
        HostedPluginTest::SetUp();
        midiMapFile().deleteFile(); // every entry unassigned
    }

    void TearDown() override { midiMapFile().deleteFile(); }
};

TEST_P(HostedMidiLearnTest, AControllerLearntThroughTheKnobsMenuMovesItsParameterAndEchoes)
{
    const auto alertLayout = learnAlertLayout();
    ASSERT_FALSE(alertLayout.okButton.isEmpty());

    auto instance = load(44100.0, 64);
    ASSERT_NE(instance, nullptr);
    instance->prepareToPlay(44100.0, 64);
    runMidiBlock(*instance); // what construction queued
    auto* repeatRate = instance->getParameters()[kRepeatRate];
    repeatRate->setValue(valueOfStep(10, 127));
    runMidiBlock(*instance);

    std::unique_ptr<juce::AudioProcessorEditor> editor(instance->createEditorIfNeeded());
    ASSERT_NE(editor, nullptr);
    {
        HostWindow window(*editor);
        ASSERT_TRUE(pumpUntil([&] { return editor->getWidth() == 1024 && showsThePanel(window); }));

        const auto* place = art::layout::controlOf("rpt_rate");
        ASSERT_NE(place, nullptr);
        const auto knob = editor->getScreenPosition() + juce::Point<int>(place->x, place->y)
                          + juce::Point<int>(art::layout::knobSize / 2, art::layout::knobSize / 2);

        // A right click on the knob opens its menu, a window of its own, and
        // leaves the knob's value alone.
        const float before = repeatRate->getValue();
        auto windowsBefore = mappedScreenWindows();
        realClick(knob, 3);
        const auto menu = awaitNewWindow(windowsBefore, [](const ScreenWindow& w) { return w.height > 200; });
        ASSERT_TRUE(menu.has_value()) << "no menu opened";
        EXPECT_EQ(repeatRate->getValue(), before);

        // "Start MIDI Learn" is the menu's one line in red, once the menu
        // has painted itself.
        juce::Image menuPicture;
        int learnRow = -1;
        pumpUntil([&] {
            menuPicture = pictureOf(menu->id, menu->width, menu->height);
            learnRow = middleOfRowsIn(menuPicture, juce::Colour(0xffee1100));
            return learnRow >= 0;
        });
        saveScreenshot(menuPicture, juce::String("hosted-") + GetParam().formatName + "-midi-learn-menu");
        ASSERT_GE(learnRow, 0) << "no red line in the menu";

        windowsBefore = mappedScreenWindows();
        realClick({ menu->x + menu->width / 2, menu->y + learnRow }, 1);
        const auto alert = awaitNewWindow(windowsBefore, [&](const ScreenWindow& w) {
            return w.width == alertLayout.bounds.getWidth() && w.height == alertLayout.bounds.getHeight();
        });
        ASSERT_TRUE(alert.has_value()) << "no learn alert";
        EXPECT_TRUE(pumpUntil([&] { return ! isOnScreen(menu->id); })) << "the menu stayed open";
        juce::Image alertPicture;
        pumpUntil([&] {
            alertPicture = pictureOf(alert->id, alert->width, alert->height);
            return alertPicture.isValid() && middleOfRowsIn(alertPicture, juce::Colours::white) >= 0;
        });
        saveScreenshot(alertPicture, juce::String("hosted-") + GetParam().formatName + "-midi-learn-alert");

        // A controller while the alert is open: learnt, and the parameter
        // follows it at once, echoed in the same block.
        EXPECT_EQ(runMidiBlock(*instance, { juce::MidiMessage::controllerEvent(1, 20, 30) }),
                  (MidiBytes { { 0xB0, 20, 30 } }));

        realClick({ alert->x + alertLayout.okButton.getCentreX(), alert->y + alertLayout.okButton.getCentreY() }, 1);
        ASSERT_TRUE(pumpUntil([&] { return ! isOnScreen(alert->id); })) << "the alert stayed open";

        // After "OK, Done.": the learnt controller moves the parameter, and
        // its echo leaves with the block.
        EXPECT_EQ(runMidiBlock(*instance, { juce::MidiMessage::controllerEvent(1, 20, 100) }),
                  (MidiBytes { { 0xB0, 20, 100 } }));
        // The host's copy of a VST3 parameter follows on the host's timer.
        EXPECT_TRUE(pumpUntil([&] { return repeatRate->getValue() == valueOfStep(100, 127); }))
            << repeatRate->getValue();
        // A controller on another channel is no longer learnt.
        EXPECT_TRUE(runMidiBlock(*instance, { juce::MidiMessage::controllerEvent(2, 21, 5) }).empty());

        window.removeChildComponent(editor.get());
    }
    editor.reset();
    instance->releaseResources();
    instance.reset();

    // The plug-in keeps the learnt controller in its MIDI map.
    const auto map = juce::parseXML(midiMapFile());
    ASSERT_NE(map, nullptr);
    const auto* entry = map->getChildByAttribute("ID", "rpt_rate");
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->getIntAttribute("CC"), 20);
    EXPECT_EQ(entry->getIntAttribute("Channel"), 1);
}

INSTANTIATE_TEST_SUITE_P(Hosted, HostedMidiLearnTest, allPluginFormats(), formatName);
} // namespace
