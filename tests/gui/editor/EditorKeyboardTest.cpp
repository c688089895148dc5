// The editor at the keyboard. A knob, switch or button that was clicked
// keeps no keyboard focus, so a later Tab, Return or space changes nothing
// and goes back to the window (the host's keys in a plug-in). The editor's
// own boxes answer Return with their default button and Escape with cancel.
// Keys arrive through the window's peer, as the windowing system delivers
// them.
#include "EditorWindowFixture.h"
#include "support/FindComponent.h"
#include "support/XlibSetup.h"

#include <array>
#include <vector>

namespace
{
// Every component of the type below root, depth first.
template <typename Type>
std::vector<Type*> findChildren(juce::Component& root)
{
    std::vector<Type*> found;
    findDescendant<Type>(root, [&](Type& c) {
        found.push_back(&c);
        return false;
    });
    return found;
}

void giveKeyboardTo(juce::Component& window)
{
    giveKeyboardToWindow(window.getPeer()->getNativeHandle());
    runMessagesFor(20);
}

class EditorKeyboardTest : public EditorWindowTest
{
public:
    void SetUp() override
    {
        EditorWindowTest::SetUp();
        giveKeyboardTo(window);
    }

    // Sends the key through the window's peer; true when a component used it.
    bool press(const juce::KeyPress& key)
    {
        const bool used = window.getPeer()->handleKeyPress(key);
        runMessagesFor(20);
        return used;
    }

    void clickOn(juce::Component& target, juce::ModifierKeys::Flags button = juce::ModifierKeys::leftButtonModifier)
    {
        {
            SyntheticMouse mouse(window);
            mouse.click(centreOf(target), button);
        }
        runMessagesFor(20);
    }

    std::vector<float> mainValues() const
    {
        std::vector<float> values;
        for (int i = 0; i < kMainControls; ++i)
            values.push_back(parameter(i).getValue());
        return values;
    }

    void closePanelsAndMenus()
    {
        juce::PopupMenu::dismissAllActiveMenus();
        for (auto* panel : std::array<juce::Component*, 2> { &access->editPanel(), &access->settingsPanel() })
        {
            juce::Desktop::getInstance().getAnimator().cancelAnimation(panel, false);
            panel->setVisible(false);
        }
        if (box().isVisible())
            box().buttonClicked(&box().cancelButton);
        waitForNoModal();
        runMessagesFor(20);
    }
};

const juce::KeyPress tab(juce::KeyPress::tabKey);
const juce::KeyPress shiftTab(juce::KeyPress::tabKey, juce::ModifierKeys::shiftModifier, 0);
const juce::KeyPress returnKey(juce::KeyPress::returnKey);
const juce::KeyPress escapeKey(juce::KeyPress::escapeKey);
const juce::KeyPress space(juce::KeyPress::spaceKey, {}, ' ');
const juce::KeyPress up(juce::KeyPress::upKey);

// Click a control, then Tab, Return, space and the arrows in turn: no
// parameter moves, no panel opens or closes, no menu opens, and the window
// hears every key as unused.
TEST_F(EditorKeyboardTest, AClickedControlLeavesTheKeysToTheWindow)
{
    struct Case
    {
        const char* name;
        std::function<juce::Component&(EditorKeyboardTest&)> target;
    };
    const Case cases[] = {
        { "repeat rate knob", [](EditorKeyboardTest& t) -> juce::Component& { return t.access->repeatRateKnob(); } },
        { "mode knob", [](EditorKeyboardTest& t) -> juce::Component& { return t.access->modeKnob(); } },
        { "dry switch", [](EditorKeyboardTest& t) -> juce::Component& { return t.access->drySwitch(); } },
        { "mains switch", [](EditorKeyboardTest& t) -> juce::Component& { return t.access->mainsSwitch(); } },
        { "next button", [](EditorKeyboardTest& t) -> juce::Component& { return t.access->nextButton(); } },
        { "settings button", [](EditorKeyboardTest& t) -> juce::Component& { return t.access->settingsButton(); } },
        { "edit button", [](EditorKeyboardTest& t) -> juce::Component& { return t.access->editButton(); } },
        { "the panel's background", [](EditorKeyboardTest& t) -> juce::Component& { return t.access->meterGlass(); } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        clickOn(c.target(*this));
        const auto values = mainValues();
        const int program = processor->getCurrentProgram();
        const bool editOpen = access->editPanel().isVisible();
        const bool settingsOpen = access->settingsPanel().isVisible();

        for (const auto& key : { tab, tab, tab, returnKey, space, returnKey, up, shiftTab, returnKey })
            EXPECT_FALSE(press(key)) << key.getTextDescription();

        EXPECT_EQ(mainValues(), values);
        EXPECT_EQ(processor->getCurrentProgram(), program);
        EXPECT_EQ(access->editPanel().isVisible(), editOpen);
        EXPECT_EQ(access->settingsPanel().isVisible(), settingsOpen);
        EXPECT_EQ(findMenuWindow(), nullptr);
        EXPECT_EQ(juce::Component::getNumCurrentlyModalComponents(), 0);
        closePanelsAndMenus();
    }
}

// The open panels' controls take no keys either; only a value box that is
// being edited does, and it lets go when the edit ends.
TEST_F(EditorKeyboardTest, ThePanelsControlsLeaveTheKeysAloneOutsideAnEdit)
{
    clickOn(access->editButton());
    clickOn(access->settingsButton());
    ASSERT_TRUE(access->editPanel().isVisible());
    ASSERT_TRUE(access->settingsPanel().isVisible());
    finishFades(juce::Desktop::getInstance().getAnimator());

    auto& settings = access->settingsPanel();
    auto toggles = findChildren<juce::ToggleButton>(settings);
    ASSERT_FALSE(toggles.empty());
    const float tipsBefore = processor->getGlobalSetting(kShowToolTips);
    clickOn(*toggles.front()); // "Show Tool Tips" flips once, by the click
    const float tipsAfterClick = processor->getGlobalSetting(kShowToolTips);
    EXPECT_NE(tipsAfterClick, tipsBefore);
    for (const auto& key : { returnKey, space, tab, returnKey })
        EXPECT_FALSE(press(key)) << key.getTextDescription();
    EXPECT_EQ(processor->getGlobalSetting(kShowToolTips), tipsAfterClick);
    settings.setVisible(false);

    auto& panel = access->editPanel();
    auto sliders = findChildren<juce::Slider>(panel);
    auto rockers = findChildren<XvqRockerSwitch>(panel);
    ASSERT_FALSE(sliders.empty());
    ASSERT_FALSE(rockers.empty());
    std::vector<float> all;
    for (int i = 0; i < kNumParameters; ++i)
        all.push_back(parameter(i).getValue());
    for (auto* target : std::array<juce::Component*, 3> { rockers.front(), &panel, editor.get() })
    {
        if (target == rockers.front())
        {
            clickOn(*target);
            all.clear();
            for (int i = 0; i < kNumParameters; ++i)
                all.push_back(parameter(i).getValue());
        }
        else
        {
            SyntheticMouse mouse(window);
            mouse.click(editor->getLocalPoint(target, juce::Point<int>(3, 3)));
        }
        for (const auto& key : { tab, returnKey, space, tab, up, returnKey })
            EXPECT_FALSE(press(key)) << key.getTextDescription();
        for (int i = 0; i < kNumParameters; ++i)
            EXPECT_EQ(parameter(i).getValue(), all[size_t(i)]) << i;
        EXPECT_EQ(dynamic_cast<juce::TextEditor*>(juce::Component::getCurrentlyFocusedComponent()), nullptr);
    }

    // A click on a value box edits it; Return commits and ends the edit,
    // and the next Return goes to the window again.
    auto* slider = sliders.front();
    auto* valueBox = findChildren<juce::Label>(*slider).front();
    clickOn(*valueBox);
    auto* field = valueBox->getCurrentTextEditor();
    ASSERT_NE(field, nullptr);
    EXPECT_TRUE(field->hasKeyboardFocus(false));
    field->setText("3", juce::dontSendNotification);
    EXPECT_TRUE(press(returnKey));
    EXPECT_EQ(valueBox->getCurrentTextEditor(), nullptr);
    EXPECT_EQ(slider->getValue(), 3.0);
    const auto value = slider->getValue();
    EXPECT_FALSE(press(tab));
    EXPECT_FALSE(press(returnKey));
    EXPECT_EQ(valueBox->getCurrentTextEditor(), nullptr);
    EXPECT_EQ(slider->getValue(), value);
}

// After a notice that followed a menu, Return closes the notice and the
// next Return opens nothing: the FILE button that opened the menu keeps no
// focus.
TEST_F(EditorKeyboardTest, ReturnClosesANoticeAndThenReachesNoButton)
{
    clickOn(access->fileButton());
    ASSERT_TRUE(runMessagesUntil([] { return findMenuWindow() != nullptr; }));
    juce::PopupMenu::dismissAllActiveMenus();
    waitForNoModal();

    box().showMessage("Export Program", "Program exported successfully.", "OK", "CANCEL", nullptr);
    ASSERT_TRUE(box().isVisible());
    EXPECT_TRUE(press(returnKey));
    EXPECT_FALSE(box().isVisible());
    EXPECT_FALSE(press(returnKey));
    runMessagesFor(50);
    EXPECT_EQ(findMenuWindow(), nullptr);

    box().showMessage("Export Program", "Program exported successfully.", "OK", "CANCEL", nullptr);
    EXPECT_TRUE(press(escapeKey));
    EXPECT_FALSE(box().isVisible());

    // A notice that comes while another window has the keyboard (the host's,
    // or another program's) leaves it there.
    TestWindow other({ 0, 500, 200, 100 });
    giveKeyboardTo(other);
    ASSERT_TRUE(other.getPeer()->isFocused());
    box().showMessage("Update available", "A newer version is available.", "OK", "CANCEL", nullptr);
    EXPECT_TRUE(box().isVisible());
    EXPECT_FALSE(box().hasKeyboardFocus(false));
    EXPECT_TRUE(other.getPeer()->isFocused());
    box().buttonClicked(&box().okButton);
}

// A question answers Return with OK and Escape with cancel, and the keys it
// does not use reach nothing behind it.
TEST_F(EditorKeyboardTest, AQuestionAnswersReturnAndEscape)
{
    for (const auto& [key, expected] : { std::pair { returnKey, 1 }, std::pair { escapeKey, 0 } })
    {
        SCOPED_TRACE(key.getTextDescription());
        clickOn(access->drySwitch());
        const auto values = mainValues();
        auto answers = std::make_shared<std::vector<int>>();
        box().showMessage("Reset Program?", "Are you sure?", "YES", "NO",
                          juce::ModalCallbackFunction::create([answers](int r) { answers->push_back(r); }));
        ASSERT_TRUE(box().isAskingQuestion());
        press(tab);
        press(space);
        EXPECT_TRUE(answers->empty());
        EXPECT_TRUE(press(key));
        ASSERT_TRUE(runMessagesUntil([&] { return ! answers->empty(); }));
        EXPECT_EQ(*answers, std::vector<int> { expected });
        EXPECT_FALSE(box().isVisible());
        EXPECT_EQ(mainValues(), values);
        EXPECT_FALSE(press(returnKey));
        EXPECT_EQ(mainValues(), values);
    }
}

// The slot chooser: Return writes to the selected slot, Escape cancels, the
// arrows still pick the slot.
TEST_F(EditorKeyboardTest, TheSlotChooserAnswersReturnAndEscape)
{
    auto& chooser = access->writeSlotSelector();
    for (const auto& [key, expected] : { std::pair { returnKey, 5 }, std::pair { escapeKey, -1 } })
    {
        SCOPED_TRACE(key.getTextDescription());
        clickOn(access->writeButton(), juce::ModifierKeys::rightButtonModifier);
        ASSERT_TRUE(chooser.isRunning());
        chooser.cmbProgram.setSelectedId(5, juce::dontSendNotification);
        EXPECT_TRUE(press(juce::KeyPress(juce::KeyPress::downKey)));
        EXPECT_EQ(chooser.cmbProgram.getSelectedId(), 6);
        EXPECT_TRUE(press(key));
        ASSERT_TRUE(runMessagesUntil([&] { return ! chooser.isRunning(); }));
        EXPECT_EQ(chooser.result, expected);
        EXPECT_FALSE(chooser.isVisible());
        EXPECT_EQ(findMenuWindow(), nullptr);
        // A write ends with its notice, which Return closes.
        EXPECT_EQ(box().isVisible(), expected >= 0);
        if (box().isVisible())
        {
            EXPECT_TRUE(press(returnKey));
        }
        EXPECT_FALSE(box().isVisible());
        EXPECT_FALSE(press(returnKey));
        EXPECT_FALSE(chooser.isRunning());
        closePanelsAndMenus();
    }
}
} // namespace
