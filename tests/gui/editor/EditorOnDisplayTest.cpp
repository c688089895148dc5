// The editor on the display: the tooltip rules with the window manager's
// foreground window set by the test, and a knob turned with the mouse.
#include "ActiveWindowProperty.h"
#include "EditorFixture.h"
#include "support/ComponentSnapshot.h"
#include "support/SyntheticMouse.h"

#include <functional>
#include <unistd.h>

namespace
{
// The foreground window as the window manager names it.
enum class Foreground {
    absent,         // no _NET_ACTIVE_WINDOW at all
    noWindow,       // _NET_ACTIVE_WINDOW = None
    thisProcess,    // a window of this process
    otherProcess,   // a window of another process
    unknownProcess, // a window that names no process
    windowGone,     // a window that no longer exists
};

// Two editors on two processors, as two instances in one host process, and a
// modal dialog of the first one with a button of its own.
class TooltipRulesTest : public EditorTest
{
public:
    void SetUp() override
    {
        EditorTest::SetUp();
        if (! foreground.isAvailable())
            GTEST_SKIP() << "needs a display (run under xvfb-run)";
        otherProcessor = newProcessor(otherFolder.get());
        otherEditor.reset(static_cast<Editor*>(otherProcessor->createEditor()));
        dialogButton.setTooltip("dialog button");
        dialog.addAndMakeVisible(dialogButton);
        editor->addChildComponent(dialog);
    }

    void TearDown() override
    {
        juce::ModifierKeys::currentModifiers = {};
        dialog.exitModalState(0);
        otherEditor.reset();
        otherProcessor.reset();
        EditorTest::TearDown();
    }

    void setForeground(Foreground f)
    {
        switch (f)
        {
        case Foreground::absent: foreground.setAbsent(); break;
        case Foreground::noWindow: foreground.setNoWindow(); break;
        case Foreground::thisProcess: foreground.setWindowOfProcess(uint32_t(getpid())); break;
        case Foreground::otherProcess: foreground.setWindowOfProcess(uint32_t(getpid()) + 1u); break;
        case Foreground::unknownProcess: foreground.setWindowWithoutProcess(); break;
        case Foreground::windowGone: foreground.setWindowThatIsGone(); break;
        }
    }

    juce::String tipFor(juce::Component& component) { return access->tooltipWindow().getTipFor(component); }

    ActiveWindowProperty foreground;
    TempFolder otherFolder;
    std::unique_ptr<Processor> otherProcessor;
    std::unique_ptr<Editor> otherEditor;
    juce::Component dialog;
    juce::TextButton dialogButton;
};

TEST_F(TooltipRulesTest, TheForegroundWindowMustBeThisProcessOrNone)
{
    const struct
    {
        Foreground foreground;
        bool tipShown;
    } cases[] = {
        { Foreground::absent, true },        { Foreground::noWindow, true },       { Foreground::thisProcess, true },
        { Foreground::otherProcess, false }, { Foreground::unknownProcess, true }, { Foreground::windowGone, true },
        { Foreground::thisProcess, true },
    };
    const auto help = access->repeatRateKnob().getTooltip();
    ASSERT_EQ(help, "Adjusts the delay time (delay between repetitions).");
    for (const auto& c : cases)
    {
        SCOPED_TRACE(int(c.foreground));
        setForeground(c.foreground);
        EXPECT_EQ(tipFor(access->repeatRateKnob()), c.tipShown ? help : juce::String());
    }
}

TEST_F(TooltipRulesTest, TipsOnlyWhileAllowedAndOnlyForThisEditorsComponents)
{
    setForeground(Foreground::thisProcess);
    using Setup = std::function<void(TooltipRulesTest&)>;
    using Target = std::function<juce::Component&(TooltipRulesTest&)>;
    const Target knob = [](TooltipRulesTest& t) -> juce::Component& { return t.access->repeatRateKnob(); };
    const struct
    {
        const char* name;
        Setup setup;
        Target target;
        const char* tip;
    } cases[] = {
        { "knob", [](TooltipRulesTest&) {}, knob, "Adjusts the delay time (delay between repetitions)." },
        { "switch", [](TooltipRulesTest&) {},
          [](TooltipRulesTest& t) -> juce::Component& { return t.access->mainsSwitch(); },
          "Turns the effect on or off." },
        { "name label", [](TooltipRulesTest&) {},
          [](TooltipRulesTest& t) -> juce::Component& { return t.access->programName(); },
          "Click to open the Program list, right click to edit the Program name." },
        { "tips off", [](TooltipRulesTest& t) { t.access->tooltipWindow().tipsEnabled = false; }, knob, "" },
        { "left button held",
          [](TooltipRulesTest&) {
              juce::ModifierKeys::currentModifiers = juce::ModifierKeys(juce::ModifierKeys::leftButtonModifier);
          },
          knob, "" },
        { "right button held",
          [](TooltipRulesTest&) {
              juce::ModifierKeys::currentModifiers = juce::ModifierKeys(juce::ModifierKeys::rightButtonModifier);
          },
          knob, "" },
        { "middle button held",
          [](TooltipRulesTest&) {
              juce::ModifierKeys::currentModifiers = juce::ModifierKeys(juce::ModifierKeys::middleButtonModifier);
          },
          knob, "" },
        { "a key held",
          [](TooltipRulesTest&) {
              juce::ModifierKeys::currentModifiers = juce::ModifierKeys(juce::ModifierKeys::shiftModifier);
          },
          knob, "Adjusts the delay time (delay between repetitions)." },
        { "component without a tip", [](TooltipRulesTest&) {},
          [](TooltipRulesTest& t) -> juce::Component& { return t.access->meterNeedle(); }, "" },
        { "the editor itself", [](TooltipRulesTest&) {},
          [](TooltipRulesTest& t) -> juce::Component& { return *t.editor; }, "" },
        { "blocked by a modal dialog", [](TooltipRulesTest& t) { t.dialog.enterModalState(false); }, knob, "" },
        { "the modal dialog's own button", [](TooltipRulesTest& t) { t.dialog.enterModalState(false); },
          [](TooltipRulesTest& t) -> juce::Component& { return t.dialogButton; }, "dialog button" },
        { "another editor's knob", [](TooltipRulesTest&) {},
          [](TooltipRulesTest& t) -> juce::Component& { return EditorTestAccess(*t.otherEditor).repeatRateKnob(); },
          "" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        c.setup(*this);
        EXPECT_EQ(tipFor(c.target(*this)), juce::String(c.tip));
        access->tooltipWindow().tipsEnabled = true;
        juce::ModifierKeys::currentModifiers = {};
        dialog.exitModalState(0);
    }
}

// Each instance's switch governs its own tips: one instance with tips off
// leaves the other's tips alone, and each window gives the tips of its own
// editor only, so no tip shows twice.
TEST_F(TooltipRulesTest, EachInstanceGovernsItsOwnTips)
{
    setForeground(Foreground::absent);
    EditorTestAccess other(*otherEditor);
    access->tooltipWindow().tipsEnabled = false;

    EXPECT_EQ(tipFor(access->repeatRateKnob()), "");
    EXPECT_EQ(other.tooltipWindow().getTipFor(other.repeatRateKnob()), other.repeatRateKnob().getTooltip());
    EXPECT_EQ(other.tooltipWindow().getTipFor(access->repeatRateKnob()), "");
}

// A knob turned with the mouse: the popup inside the editor shows the
// engine's text for the value just written, never a bare number.
TEST_F(EditorTest, DraggingAKnobShowsTheEnginesTextAndNoNumber)
{
    TestWindow window({ 0, 0, 1024, 447 });
    window.place(*editor, { 0, 0, 1024, 447 });
    SyntheticMouse mouse(window);

    auto& knob = access->repeatRateKnob();
    parameter(kSyncSwitch).setValue(0.0f); // head delays, not the tempo division
    parameter(kRepeatRate).setValue(0.2f);
    tick();
    const auto centre = knob.getBounds().getCentre();
    mouse.press(centre);
    ASSERT_NE(knob.getCurrentPopupDisplay(), nullptr);
    EXPECT_EQ(knob.getCurrentPopupDisplay()->getParentComponent(), editor.get());
    mouse.dragTo(centre.translated(0, -20));
    mouse.dragTo(centre.translated(0, -40));

    // 40 pixels of 128 for the whole range, upwards.
    EXPECT_NEAR(knob.getValue(), 0.2 + 40.0 / 128.0, 0.02);
    EXPECT_EQ(parameter(kRepeatRate).getValue(), float(knob.getValue()));
    const auto text = knob.getTextFromValue(knob.getValue());
    EXPECT_EQ(text, processor->getParameterDisplayText(kRepeatRate));
    EXPECT_TRUE(text.contains("ms")) << text;
    EXPECT_FALSE(text.containsOnly("0123456789.-")) << text;
    EXPECT_FALSE(text.contains(juce::String(knob.getValue(), 2))) << text;
    auto* popup = knob.getCurrentPopupDisplay();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->isVisible());
    EXPECT_TRUE(editor->getLocalBounds().contains(popup->getBounds()));

    // No tip while the button is held.
    EXPECT_EQ(access->tooltipWindow().getTipFor(knob), "");
    saveScreenshot(paintComponent(*editor), "editor-knob-drag");

    mouse.release(centre.translated(0, -40));
    window.removeChildComponent(editor.get());
}

// A right click belongs to the MIDI-learn menu: it leaves every knob and
// switch, and its parameter, as it was.
TEST_F(EditorTest, ARightClickLeavesKnobsAndSwitchesAsTheyWere)
{
    TestWindow window({ 0, 0, 1024, 447 });
    window.place(*editor, { 0, 0, 1024, 447 });
    SyntheticMouse mouse(window);

    for (int index = 0; index < kMainControls; ++index)
    {
        SCOPED_TRACE(parameterInfo[index].id);
        const float before = parameter(index).getValue();
        mouse.click(access->control(index).getBounds().getCentre(), juce::ModifierKeys::rightButtonModifier);
        tick();
        EXPECT_EQ(parameter(index).getValue(), before);
    }
    window.removeChildComponent(editor.get());
}

// The mode knob turns in whole steps and shows the mode's name.
TEST_F(EditorTest, DraggingTheModeKnobMovesInWholeSteps)
{
    TestWindow window({ 0, 0, 1024, 447 });
    window.place(*editor, { 0, 0, 1024, 447 });
    SyntheticMouse mouse(window);

    auto& knob = access->modeKnob();
    parameter(kModeSelect).setValue(0.0f);
    tick();
    const auto centre = knob.getBounds().getCentre();
    mouse.press(centre);
    mouse.dragTo(centre.translated(0, -30));
    mouse.dragTo(centre.translated(0, -61));

    // 128 pixels for eleven steps: 61 pixels is step 5.
    EXPECT_EQ(knob.getValue(), 5.0);
    EXPECT_EQ(parameter(kModeSelect).getStep(), 5);
    EXPECT_EQ(knob.getTextFromValue(knob.getValue()), processor->getParameterDisplayText(kModeSelect));
    EXPECT_TRUE(knob.getTextFromValue(knob.getValue()).isNotEmpty());
    mouse.release(centre.translated(0, -61));
    window.removeChildComponent(editor.get());
}
} // namespace
