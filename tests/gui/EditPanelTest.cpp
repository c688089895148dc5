// The edit panel built on a processor in a temporary data folder: its
// layout, both directions of binding, values that no step can hold, and the
// value text of its sliders under a real mouse.
#include "MessageLoop.h"
#include "ProcessorFixture.h"
#include "support/ComponentSnapshot.h"
#include "support/SyntheticMouse.h"
#include "ui/controls/ParameterHelp.h"
#include "ui/panels/EditPanel.h"
#include "ui/panels/ValueBubble.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
// Counts what the host hears of parameter changes.
struct HostListener : juce::AudioProcessorListener
{
    // Records each index and value the processor reports to its listeners. A test can then check
    // that exactly one change went out, and which.
    void audioProcessorParameterChanged(juce::AudioProcessor*, int index, float value) override
    {
        changes.emplace_back(index, value);
    }
    // Other processor changes are ignored.
    void audioProcessorChanged(juce::AudioProcessor*, const ChangeDetails&) override {}

    std::vector<std::pair<int, float>> changes;
};

// Looks only at direct children, so the value boxes inside sliders are not counted among the
// panel's labels.
template <typename ComponentType>
std::vector<ComponentType*> childrenOfType(juce::Component& parent)
{
    std::vector<ComponentType*> found;
    for (auto* child : parent.getChildren())
        if (auto* c = dynamic_cast<ComponentType*>(child))
            found.push_back(c);
    return found;
}

class EditPanelTest : public ProcessorTest
{
protected:
    // Each test gets a new processor and listens to it before any panel exists.
    void SetUp() override
    {
        processor = makeProcessor();
        processor->addListener(&host);
    }
    // The panel is destroyed while the processor it was built on still exists, and only then is
    // the listener removed.
    void TearDown() override
    {
        panel.reset();
        processor->removeListener(&host);
    }

    // The panel is built on demand, so a test can set parameters first and see the panel start
    // from them.
    EditPanel& makePanel()
    {
        panel = std::make_unique<EditPanel>(processor.get());
        return *panel;
    }

    // Finds a control by component ID, which is the parameter's id.
    juce::Slider& slider(const juce::String& id)
    {
        auto* s = dynamic_cast<juce::Slider*>(panel->findChildWithID(id));
        EXPECT_NE(s, nullptr) << id;
        return *s;
    }

    XvqRockerSwitch& rocker(const juce::String& id)
    {
        auto* s = dynamic_cast<XvqRockerSwitch*>(panel->findChildWithID(id));
        EXPECT_NE(s, nullptr) << id;
        return *s;
    }

    // Values are normalised, so step s of 127 reads as s / 127.
    float value(int index) const { return processor->getXvqParameter(index)->getValue(); }
    void setValue(int index, float v) { processor->getXvqParameter(index)->setValue(v); }

    std::unique_ptr<Processor> processor;
    std::unique_ptr<EditPanel> panel;
    HostListener host;
};

// Where each heading and control sits: the grid cell (row, column) and what
// it holds. Headings are found by their group, controls by their id.
struct Cell
{
    // The name of a heading label, or for a control the parameter id it carries as name and
    // component ID.
    const char* name;
    int row, column;
    enum Kind { heading, slider, rocker } kind;
    const char* text; // heading title, or the switch labels "off/on"
};

// The table holds 5 headings, 23 sliders and 3 switches. Each of the 26 controls carries a label,
// giving 26 + 5 = 31 labels.
const Cell kLayout[] = {
    { "edit_circ", 0, 0, Cell::heading, "THE CIRCUIT" },
    { "hiss_lev", 1, 0, Cell::slider, "" },
    { "hum_lev", 2, 0, Cell::slider, "" },
    { "hum_freq", 3, 0, Cell::rocker, "50/60" },
    { "circ_wear", 4, 0, Cell::slider, "" },
    { "motor_flut", 5, 0, Cell::slider, "" },
    { "motor_lag", 6, 0, Cell::slider, "" },
    { "edit_tape", 7, 0, Cell::heading, "THE TAPE" },
    { "tape_len", 8, 0, Cell::slider, "" },
    { "tape_qual", 9, 0, Cell::slider, "" },
    { "tape_jun", 10, 0, Cell::slider, "" },
    { "edit_head", 0, 1, Cell::heading, "THE HEADS" },
    { "eh_qual", 1, 1, Cell::slider, "" },
    { "eh_azim", 2, 1, Cell::slider, "" },
    { "wh_qual", 3, 1, Cell::slider, "" },
    { "wh_azim", 4, 1, Cell::slider, "" },
    { "h1_qual", 5, 1, Cell::slider, "" },
    { "h1_azim", 6, 1, Cell::slider, "" },
    { "h2_qual", 7, 1, Cell::slider, "" },
    { "h2_azim", 8, 1, Cell::slider, "" },
    { "h3_qual", 9, 1, Cell::slider, "" },
    { "h3_azim", 10, 1, Cell::slider, "" },
    { "edit_plus", 0, 2, Cell::heading, "BEYOND THE SPACE" },
    { "47_chor", 1, 2, Cell::rocker, "OFF/ON" },
    { "47_chin", 2, 2, Cell::slider, "" },
    { "47_sos", 3, 2, Cell::rocker, "OFF/ON" },
    { "47_ssl", 4, 2, Cell::slider, "" },
    { "47_H4q", 5, 2, Cell::slider, "" },
    { "47_H4a", 6, 2, Cell::slider, "" },
    { "edit_more", 7, 2, Cell::heading, "BEYOND THE ANALOG" },
    { "st_wide", 8, 2, Cell::slider, "" },
};

TEST_F(EditPanelTest, LaysOutTheDeeperParametersInFiveGroups)
{
    auto& p = makePanel();
    EXPECT_EQ(p.getWidth(), 1020);
    EXPECT_EQ(p.getHeight(), 324);
    EXPECT_TRUE(p.isOpaque());
    EXPECT_EQ(childrenOfType<juce::Slider>(p).size(), 23u);
    EXPECT_EQ(childrenOfType<XvqRockerSwitch>(p).size(), 3u);
    EXPECT_EQ(childrenOfType<juce::Label>(p).size(), 31u);
    const auto bubbles = childrenOfType<ValueBubble>(p);
    ASSERT_EQ(bubbles.size(), 1u);
    EXPECT_FALSE(bubbles[0]->isVisible()) << "the value bubble shows only while a slider is held";
    // 58 children in all: sliders, switches, labels and the one bubble, and nothing else.
    EXPECT_EQ(p.getNumChildComponents(), 23 + 3 + 31 + 1);

    // The first cell of each column, then every cell.
    EXPECT_EQ(EditPanel::cellPosition(0, 0), juce::Point<int>(120, 6));
    // Columns sit 340 pixels apart (120, 460, 800). Rows sit 28 apart from y 6, so row 10 is at 6
    // + 10 × 28 = 286.
    EXPECT_EQ(EditPanel::cellPosition(0, 1), juce::Point<int>(460, 6));
    EXPECT_EQ(EditPanel::cellPosition(0, 2), juce::Point<int>(800, 6));
    EXPECT_EQ(EditPanel::cellPosition(10, 0), juce::Point<int>(120, 286));

    for (const auto& cell : kLayout)
    {
        SCOPED_TRACE(cell.name);
        const auto position = EditPanel::cellPosition(cell.row, cell.column);
        if (cell.kind == Cell::heading)
        {
            juce::Label* heading = nullptr;
            // Headings are matched by name, since no control is attached to them.
            for (auto* label : childrenOfType<juce::Label>(p))
                if (label->getName() == cell.name)
                    heading = label;
            ASSERT_NE(heading, nullptr);
            EXPECT_EQ(heading->getText(), cell.text);
            EXPECT_EQ(heading->getBounds(), juce::Rectangle<int>(position.x, position.y, 200, 24));
            EXPECT_EQ(heading->findColour(juce::Label::textColourId), juce::Colour(0xffff8800));
            EXPECT_EQ(heading->getFont().getHeight(), 16.0f);
            EXPECT_TRUE(heading->getFont().isBold());
            continue;
        }

        // Control ids are parameter ids, so the index reaches the parameter's display name and
        // default.
        const int index = processor->findParameterIndex(cell.name);
        auto* control = p.findChildWithID(cell.name);
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(control->getName(), cell.name);
        // Switches are 250 wide and sliders 200, all 24 high at the cell's corner.
        EXPECT_EQ(control->getBounds(),
                  juce::Rectangle<int>(position.x, position.y, cell.kind == Cell::rocker ? 250 : 200, 24));
        auto* tooltipClient = dynamic_cast<juce::SettableTooltipClient*>(control);
        ASSERT_NE(tooltipClient, nullptr);
        EXPECT_EQ(tooltipClient->getTooltip(), getParameterHelp(cell.name));

        // The label on its left shows the display name and is not editable.
        juce::Label* label = nullptr;
        for (auto* l : childrenOfType<juce::Label>(p))
            if (l->getAttachedComponent() == control)
                label = l;
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->getName(), juce::String("lbl") + cell.name);
        EXPECT_EQ(label->getText(), parameterInfo[index].name);
        EXPECT_TRUE(label->isAttachedOnLeft());
        EXPECT_FALSE(label->isEditable());
        // The label ends exactly where its control begins.
        EXPECT_EQ(label->getRight(), control->getX());
        EXPECT_EQ(label->getTooltip(), getParameterHelp(cell.name));

        if (cell.kind == Cell::rocker)
        {
            // The switch's off and on texts join as in the table, e.g. "50/60", and its button
            // text is the parameter's name.
            auto& r = rocker(cell.name);
            EXPECT_EQ(r.getOffText() + "/" + r.getOnText(), cell.text);
            EXPECT_EQ(r.getButtonText(), parameterInfo[index].name);
            continue;
        }

        auto& s = slider(cell.name);
        EXPECT_EQ(s.getSliderStyle(), juce::Slider::LinearHorizontal);
        EXPECT_EQ(s.getTextBoxPosition(), juce::Slider::TextBoxRight);
        EXPECT_TRUE(s.isTextBoxEditable());
        // The full 0..127 range spans 128 pixels of drag, one step per whole value, and a
        // double-click returns to the parameter's default.
        EXPECT_EQ(s.getMouseDragSensitivity(), 128);
        EXPECT_EQ(s.getTextBoxWidth(), 40);
        EXPECT_EQ(s.getTextBoxHeight(), 20);
        EXPECT_EQ(s.getMinimum(), 0.0);
        EXPECT_EQ(s.getMaximum(), 127.0);
        EXPECT_EQ(s.getInterval(), 1.0);
        EXPECT_FALSE(s.getSliderSnapsToMousePosition());
        EXPECT_TRUE(s.isDoubleClickReturnEnabled());
        EXPECT_EQ(s.getDoubleClickReturnValue(), double(parameterInfo[index].defaultValue));
        EXPECT_EQ(s.findColour(juce::Slider::textBoxTextColourId), juce::Colour(0xfff0f0f0));
        EXPECT_EQ(s.getTextValueSuffix(), "") << "at rest the step shows alone";
    }
}

// A control writes its step to the parameter and notifies the host; the
// refresh moves the controls to the parameters and writes nothing back.
TEST_F(EditPanelTest, ControlsAndParametersFollowEachOther)
{
    auto& p = makePanel();
    // Indices from 13 up are the parameters this panel shows. Each is found by its id: a rocker
    // where the maximum is 1, a slider otherwise.
    for (int index = 13; index < kNumParameters; ++index)
    {
        SCOPED_TRACE(parameterInfo[index].id);
        const int max = parameterInfo[index].max;
        host.changes.clear();
        if (max == 1)
        {
            auto& r = rocker(parameterInfo[index].id);
            // The notification is synchronous, so the parameter is written before the checks
            // below.
            r.setToggleState(! r.getToggleState(), juce::sendNotificationSync);
            const float expected = r.getToggleState() ? 1.0f : 0.0f;
            EXPECT_EQ(value(index), expected);
            ASSERT_EQ(host.changes.size(), 1u);
            EXPECT_EQ(host.changes[0], std::make_pair(index, expected));
        }
        else
        {
            slider(parameterInfo[index].id).setValue(100.0, juce::sendNotificationSync);
            // Step 100 of 127 is stored as 100 / 127.
            EXPECT_EQ(value(index), 100.0f / 127.0f);
            ASSERT_EQ(host.changes.size(), 1u);
            EXPECT_EQ(host.changes[0], std::make_pair(index, 100.0f / 127.0f));
        }
    }

    // Parameter to control: steps set elsewhere, then one refresh.
    for (int index = 13; index < kNumParameters; ++index)
        setValue(index, valueOfStep(parameterInfo[index].max == 1 ? 1 : 7 + index, parameterInfo[index].max));
    host.changes.clear();
    const auto before = stepsOf(*processor);
    p.updateFromParameters();
    EXPECT_TRUE(host.changes.empty()) << "the refresh wrote something back";
    // The steps are compared too, so a refresh that rewrote a value without telling the host would
    // still fail.
    EXPECT_EQ(stepsOf(*processor), before);
    // Switches were set on, and slider index i to step 7 + i (e.g. 20 for index 13), so each
    // slider expects a different step.
    for (int index = 13; index < kNumParameters; ++index)
    {
        SCOPED_TRACE(parameterInfo[index].id);
        if (parameterInfo[index].max == 1)
            EXPECT_TRUE(rocker(parameterInfo[index].id).getToggleState());
        else
            EXPECT_EQ(slider(parameterInfo[index].id).getValue(), double(7 + index));
    }
    // Sliders post some value updates later. Running messages for 50 ms lets them arrive, and
    // still nothing may reach the host.
    runMessagesFor(50); // the sliders' own asynchronous value updates
    EXPECT_TRUE(host.changes.empty());
}

TEST_F(EditPanelTest, SetParameterByIdWritesOnlyEditPanelParameters)
{
    auto& p = makePanel();
    // Takes a step, 64 here, and stores 64 / 127.
    p.setParameterById("hiss_lev", 64.0);
    EXPECT_EQ(value(kHissLevel), 64.0f / 127.0f);
    ASSERT_EQ(host.changes.size(), 1u);
    EXPECT_EQ(host.changes[0].first, kHissLevel);

    host.changes.clear();
    const auto before = stepsOf(*processor);
    // An id from outside the panel, one in other case and an empty id each change nothing. The
    // match is exact and limited to panel parameters.
    p.setParameterById("mode_sel", 3.0);
    p.setParameterById("HISS_LEV", 3.0);
    p.setParameterById("", 3.0);
    EXPECT_EQ(stepsOf(*processor), before);
    EXPECT_TRUE(host.changes.empty());

    // Power frequency: on is 60 Hz, written as 1.0, and the refresh keeps it.
    rocker("hum_freq").setToggleState(true, juce::sendNotificationSync);
    EXPECT_EQ(value(kHumFrequency), 1.0f);
    p.updateFromParameters();
    EXPECT_TRUE(rocker("hum_freq").getToggleState());
}

// A host or a program file may give NaN or a huge value. The parameter keeps
// what it held for NaN and holds others (infinities too) to its range,
// and the panel shows that without ever reaching an undefined conversion (the
// sanitizer build checks that).
TEST_F(EditPanelTest, ValuesOutsideTheRangeShowAtItsEndsAndNonNumbersChangeNothing)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const struct
    {
        float value;
        double sliderValue;
        bool switchOn;
    } cases[] = {
        { nan, 63.0, false },     { inf, 127.0, true },    { -inf, 0.0, false },  { 1.0e30f, 127.0, true },
        { -1.0e30f, 0.0, false }, { 3.0e9f, 127.0, true }, { 2.0f, 127.0, true },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "value " << c.value);
        for (int index = 13; index < kNumParameters; ++index)
        {
            // 0.5 is set first so the NaN case shows what was held before: step 63 and switches
            // off.
            setValue(index, 0.5f); // step 63, switches off
            setValue(index, c.value);
        }
        // The sliders, their double-click value included, start from whatever the parameters now
        // hold.
        makePanel(); // built from the values
        // Pass 0 checks the newly built panel, then moves the controls away without notification
        // and refreshes. Pass 1 checks that the refresh brought them back.
        for (int pass = 0; pass < 2; ++pass)
        {
            EXPECT_EQ(slider("hiss_lev").getValue(), c.sliderValue);
            EXPECT_EQ(slider("hiss_lev").getDoubleClickReturnValue(), c.sliderValue);
            EXPECT_EQ(slider("st_wide").getValue(), c.sliderValue);
            EXPECT_EQ(rocker("47_chor").getToggleState(), c.switchOn);
            // and refreshed from them, from a different state
            for (int index = 13; index < kNumParameters; ++index)
                if (pass == 0)
                    setValue(index, c.value);
            slider("hiss_lev").setValue(50.0, juce::dontSendNotification);
            rocker("47_chor").setToggleState(! c.switchOn, juce::dontSendNotification);
            panel->updateFromParameters();
        }
    }
}

TEST_F(EditPanelTest, ScreenshotOfThePanel)
{
    auto& p = makePanel();
    rocker("47_sos").setToggleState(true, juce::sendNotificationSync);
    slider("tape_qual").setValue(100.0, juce::sendNotificationSync);
    const auto picture = paintComponent(p);
    saveScreenshot(picture, "edit-panel");
    // The panel is opaque, so its corners show its background colour.
    EXPECT_EQ(picture.getPixelAt(5, 5), juce::Colour(0xff0f180f));
    EXPECT_EQ(picture.getPixelAt(1015, 320), juce::Colour(0xff0f180f));
}

// ---------------------------------------------------------------------------
// Under the mouse

class EditPanelMouse : public EditPanelTest
{
protected:
    void SetUp() override
    {
        EditPanelTest::SetUp();
        // The window stands at (20, 20) on screen, so window and screen coordinates differ.
        window = std::make_unique<TestWindow>(juce::Rectangle<int>(20, 20, 1020, 324));
        window->place(makePanel(), { 0, 0, 1020, 324 });
        mouse = std::make_unique<SyntheticMouse>(*window);
    }
    // Open menus are dismissed first, then the mouse goes, then the panel and processor, and the
    // window last.
    void TearDown() override
    {
        juce::PopupMenu::dismissAllActiveMenus();
        mouse.reset();
        EditPanelTest::TearDown();
        window.reset();
    }

    // A point on the slider's track and the value box of a control.
    juce::Point<int> onTrack(const juce::String& id)
    {
        // A point 60 pixels in from the slider's left edge, left of its 40-pixel value box, at its
        // vertical middle.
        return slider(id).getBounds().getCentre().withX(slider(id).getX() + 60);
    }
    juce::Label& valueBox(const juce::String& id)
    {
        // A slider's first Label child is its value box.
        for (auto* child : slider(id).getChildren())
            if (auto* label = dynamic_cast<juce::Label*>(child))
                return *label;
        ADD_FAILURE() << "no value box";
        return *static_cast<juce::Label*>(nullptr);
    }
    ValueBubble* valueBubble()
    {
        for (auto* child : panel->getChildren())
            if (auto* bubble = dynamic_cast<ValueBubble*>(child))
                return bubble;
        return nullptr;
    }
    // The processor's own text for the parameter's current value, which the bubble shows in
    // brackets.
    juce::String engineText(int index) { return processor->getParameterDisplayText(index); }

    std::unique_ptr<TestWindow> window;
    std::unique_ptr<SyntheticMouse> mouse;
};

// The value box shows the step alone, whole within its 40 pixels: at rest,
// while dragged, after a double-click and after a typed value. While the
// mouse drags a slider, the bubble over it shows the step with the engine's
// text and follows the value, also when the parameter moves elsewhere; the
// release hides it.
TEST_F(EditPanelMouse, TheBoxShowsTheStepWholeAndTheBubbleTheEnginesText)
{
    const auto expectBoxShowsStep = [this](const juce::String& id) {
        auto& box = valueBox(id);
        const auto text = box.getText();
        EXPECT_EQ(text, juce::String(juce::roundToInt(slider(id).getValue())));
        // The room is the box's width less its left and right borders.
        const int room = box.getWidth() - box.getBorderSize().getLeftAndRight();
        EXPECT_LE(box.getFont().getStringWidthFloat(text), float(room)) << "'" << text << "' is clipped";
    };
    const auto expectBubble = [this](const juce::String& id, int step) {
        auto* bubble = valueBubble();
        ASSERT_NE(bubble, nullptr);
        EXPECT_TRUE(bubble->isVisible());
        EXPECT_EQ(bubble->getSlider(), &slider(id));
        const int index = processor->findParameterIndex(id);
        EXPECT_TRUE(engineText(index).isNotEmpty());
        EXPECT_EQ(bubble->getText(), juce::String(step) + " (" + engineText(index) + ")");
        EXPECT_TRUE(panel->getLocalBounds().contains(bubble->getBounds()));
    };
    const auto bubbleShown = [this] { return valueBubble() != nullptr && valueBubble()->isVisible(); };

    const auto start = onTrack("hiss_lev");
    // 24 is the step the panel was built with.
    ASSERT_EQ(slider("hiss_lev").getValue(), 24.0);
    expectBoxShowsStep("hiss_lev");
    EXPECT_FALSE(bubbleShown());

    mouse->press(start);
    // A 40-pixel drag moves 40 × 127 / 128 ≈ 39.7 steps, and 24 + 39.7 lands on step 64.
    mouse->dragTo(start + juce::Point<int>(40, 0)); // 128 pixels sweep 127 steps
    EXPECT_EQ(slider("hiss_lev").getValue(), 64.0);
    EXPECT_EQ(processor->getXvqParameter(kHissLevel)->getStep(), 64);
    expectBoxShowsStep("hiss_lev");
    expectBubble("hiss_lev", 64);
    saveScreenshot(paintComponent(*window).getClippedImage({ 0, 0, 400, 100 }), "edit-panel-dragging");

    // The parameter moves elsewhere during the drag: the bubble follows at
    // the next refresh.
    processor->getXvqParameter(kHissLevel)->setValue(valueOfStep(84, 127));
    panel->updateFromParameters();
    expectBoxShowsStep("hiss_lev");
    expectBubble("hiss_lev", 84);

    // 300 pixels is far past the track's end, so the slider stops at 127.
    mouse->dragTo(start + juce::Point<int>(300, 0));
    EXPECT_EQ(slider("hiss_lev").getValue(), 127.0);
    expectBoxShowsStep("hiss_lev");
    expectBubble("hiss_lev", 127);
    saveScreenshot(paintComponent(*window).getClippedImage({ 0, 0, 400, 100 }), "edit-panel-dragging-to-127");
    // The release hides the bubble and leaves the box showing the step.
    mouse->release(start + juce::Point<int>(300, 0));
    EXPECT_FALSE(bubbleShown());
    expectBoxShowsStep("hiss_lev");

    // A double-click returns to the step the panel was built with.
    mouse->doubleClick(start);
    // Back at 24, the value the panel started from.
    EXPECT_EQ(slider("hiss_lev").getValue(), 24.0);
    EXPECT_EQ(processor->getXvqParameter(kHissLevel)->getStep(), 24);
    expectBoxShowsStep("hiss_lev");
    EXPECT_FALSE(bubbleShown());

    // So does a click with Alt, which does the same.
    mouse->press(start);
    // A 10-pixel drag to the left gives about 24 − 9.9, which lands on step 14.
    mouse->dragTo(start + juce::Point<int>(-10, 0));
    mouse->release(start + juce::Point<int>(-10, 0));
    EXPECT_EQ(slider("hiss_lev").getValue(), 14.0);
    mouse->click(start,
                 juce::ModifierKeys::Flags(juce::ModifierKeys::leftButtonModifier | juce::ModifierKeys::altModifier));
    // The global modifiers are reset by hand to mark Alt as released before the checks and later
    // clicks.
    juce::ModifierKeys::currentModifiers = {}; // Alt released
    EXPECT_EQ(slider("hiss_lev").getValue(), 24.0);
    expectBoxShowsStep("hiss_lev");
    EXPECT_FALSE(bubbleShown());

    // A typed value, at the widest step.
    auto& box = valueBox("hum_lev");
    box.showEditor();
    ASSERT_NE(box.getCurrentTextEditor(), nullptr);
    EXPECT_EQ(box.getCurrentTextEditor()->getText(), juce::String(juce::roundToInt(slider("hum_lev").getValue())));
    // 127 has three digits, the widest step text, so this checks the box still fits it.
    box.getCurrentTextEditor()->setText("127", juce::dontSendNotification);
    // Passing false keeps the typed text, which then goes through the slider to the parameter.
    box.hideEditor(false);
    EXPECT_EQ(processor->getXvqParameter(kHumLevel)->getStep(), 127);
    expectBoxShowsStep("hum_lev");
    EXPECT_FALSE(bubbleShown());
    saveScreenshot(paintComponent(*window).getClippedImage({ 0, 0, 400, 80 }), "edit-panel-after-typing");
}

TEST_F(EditPanelMouse, RightReleaseOnAControlOpensItsMenuAndNowhereElse)
{
    auto& menu = panel->getContextMenu();
    // 30 pixels in and 12 down lies on the switch.
    const auto switchPoint = rocker("47_chor").getBounds().getPosition() + juce::Point<int>(30, 12);

    // Left releases open nothing; the switch flips as usual.
    mouse->click(onTrack("tape_len"));
    mouse->click(switchPoint);
    EXPECT_EQ(menu.getOpenMenuIndex(), -1);
    // No menu opened, and the left click on the switch turned it on.
    EXPECT_TRUE(rocker("47_chor").getToggleState());

    // Not on a slider's value box, not on a label.
    mouse->click(valueBox("tape_len").getScreenBounds().getCentre() - window->getScreenPosition(),
                 juce::ModifierKeys::rightButtonModifier);
    EXPECT_EQ(menu.getOpenMenuIndex(), -1);
    // Row 1 is at y 34 and its controls start at x 120, so (100, 46) lies on hiss_lev's label.
    mouse->click({ 100, 34 + 12 }, juce::ModifierKeys::rightButtonModifier); // label of hiss_lev
    EXPECT_EQ(menu.getOpenMenuIndex(), -1);

    // A right click on the switch opens the menu for its parameter without flipping it.
    mouse->click(switchPoint, juce::ModifierKeys::rightButtonModifier);
    EXPECT_EQ(menu.getOpenMenuIndex(), kChorus);
    EXPECT_TRUE(rocker("47_chor").getToggleState()) << "the switch keeps its state";
    // dismissAllActiveMenus returns true only if a menu was open. The wait then lets the panel
    // report none open.
    EXPECT_TRUE(juce::PopupMenu::dismissAllActiveMenus());
    ASSERT_TRUE(runMessagesUntil([&] { return menu.getOpenMenuIndex() == -1; }));

    const auto before = slider("tape_len").getValue();
    // A right click on the track opens the slider's menu and leaves its value alone.
    mouse->click(onTrack("tape_len"), juce::ModifierKeys::rightButtonModifier);
    EXPECT_EQ(menu.getOpenMenuIndex(), kTapeLength);
    EXPECT_EQ(slider("tape_len").getValue(), before);
    // The menu window appears asynchronously, as the modal component.
    ASSERT_TRUE(runMessagesUntil([] { return juce::Component::getCurrentlyModalComponent() != nullptr; }));
    auto* menuWindow = juce::Component::getCurrentlyModalComponent();
    saveScreenshot(paintComponent(*menuWindow, juce::Colours::white), "midi-learn-menu");
    EXPECT_GT(menuWindow->getHeight(), 200);

    // The panel goes (the editor closes) with the menu open: the menu closes
    // with its control and nothing is carried out.
    const juce::Component::SafePointer<juce::Component> openMenu(menuWindow);
    // The MIDI mapping is kept so the test can show the closed menu carried out nothing.
    const auto entry = processor->getMidiMapEntry(kTapeLength);
    panel.reset();
    // openMenu, a SafePointer, turns null once the menu window is deleted along with its control.
    EXPECT_TRUE(runMessagesUntil([&] { return openMenu == nullptr; }));
    EXPECT_EQ(juce::Component::getCurrentlyModalComponent(), nullptr);
    EXPECT_EQ(processor->getMidiMapEntry(kTapeLength).cc, entry.cc);
}
} // namespace
