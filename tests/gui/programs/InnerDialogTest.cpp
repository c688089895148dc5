// The message box: layout of questions and notices, answers reaching the
// callback once and after the click, a second question refused, the box
// brought in front of an opaque panel, keyboard focus, and what happens when
// its owner is hidden or deleted with a question open.
#include "ProgramUiSupport.h"
#include "support/ComponentSnapshot.h"

namespace
{
// The editor's surface: the box as its bottom-most child, a text field that
// may hold the keyboard focus, and an opaque panel over the box's place.
struct BoxOwner : juce::Component
{
    BoxOwner()
    {
        setSize(1024, 447);
        box.setLayout(600, 210, 150);
        addChildComponent(box);
        box.setCentrePosition(getLocalBounds().getCentre());
        field.setBounds(10, 10, 200, 24);
        addAndMakeVisible(field);
        panel.setTopLeftPosition(0, 92);
        addAndMakeVisible(panel);
        panelButton.setBounds(212, 118, 600, 210); // right under the box
        panel.addAndMakeVisible(panelButton);
        panelButton.onClick = [this] { ++panelClicks; };
    }

    void paint(juce::Graphics& g) override { g.fillAll(juce::Colours::darkgrey); }

    InnerDialog box;
    juce::TextEditor field;
    OpaquePanel panel;
    juce::TextButton panelButton { "under the box" };
    int panelClicks = 0;
};

class InnerDialogTest : public ::testing::Test
{
protected:
    InnerDialogTest() { window.place(*owner, { 0, 0, 1024, 447 }); }
    ~InnerDialogTest() override
    {
        owner.reset();
        runMessagesUntil([] { return juce::Component::getNumCurrentlyModalComponents() == 0; }, 5000);
    }

    InnerDialog& box() { return owner->box; }

    std::shared_ptr<CallbackRecord> ask(const juce::String& title = "Reset Bank?")
    {
        auto record = std::make_shared<CallbackRecord>();
        box().showMessage(title, "Are you sure you want to reset the whole Bank?", "YES", "NO",
                          new RecordingCallback(record));
        return record;
    }

    TestWindow window { { 0, 0, 1024, 447 } };
    std::unique_ptr<BoxOwner> owner = std::make_unique<BoxOwner>();
};

struct LayoutStep
{
    const char* what;
    int width;
    bool question;
    juce::Rectangle<int> ok;
    juce::Rectangle<int> cancel; // empty: Cancel hidden
};

TEST_F(InnerDialogTest, QuestionsShowTwoButtonsAndNoticesOneCentred)
{
    const LayoutStep steps[] = {
        { "notice", 600, false, { 240, 160, 120, 40 }, {} },
        { "question after a notice", 600, true, { 330, 160, 120, 40 }, { 150, 160, 120, 40 } },
        { "notice after a question", 600, false, { 240, 160, 120, 40 }, {} },
        { "notice in a box 601 wide", 601, false, { 240, 160, 120, 40 }, {} },
        { "question in a box 601 wide", 601, true, { 331, 160, 120, 40 }, { 150, 160, 120, 40 } },
    };

    for (const auto& step : steps)
    {
        SCOPED_TRACE(step.what);
        box().setLayout(step.width, 210, 150);
        std::shared_ptr<CallbackRecord> record;
        if (step.question)
            record = ask("Question");
        else
            box().showMessage("Notice", "Program exported successfully.", "Cool.", "CANCEL", nullptr);

        EXPECT_TRUE(box().isVisible());
        EXPECT_EQ(box().isAskingQuestion(), step.question);
        EXPECT_EQ(box().lblTitle.getText(), step.question ? "Question" : "Notice");
        EXPECT_EQ(box().okButton.getButtonText(), step.question ? "YES" : "Cool.");
        EXPECT_EQ(box().cancelButton.getButtonText(), step.question ? "NO" : "CANCEL");
        EXPECT_EQ(box().okButton.getBounds(), step.ok);
        EXPECT_EQ(box().cancelButton.isVisible(), ! step.cancel.isEmpty());
        if (! step.cancel.isEmpty())
        {
            EXPECT_EQ(box().cancelButton.getBounds(), step.cancel);
        }

        box().buttonClicked(&box().okButton);
        EXPECT_FALSE(box().isVisible());
        EXPECT_TRUE(runMessagesUntil([&] { return record == nullptr || ! record->results.empty(); }));
    }
}

class InnerDialogAnswer : public InnerDialogTest, public ::testing::WithParamInterface<bool>
{
};

// Through JUCE's own click path: the button's click, then the message loop.
TEST_P(InnerDialogAnswer, ReachesTheCallbackOnceAndAfterTheClick)
{
    const bool ok = GetParam();
    auto record = ask();
    runMessagesFor(50);
    EXPECT_TRUE(record->results.empty()) << "answered before any click";

    (ok ? box().okButton : box().cancelButton).triggerClick();
    ASSERT_TRUE(runMessagesUntil([&] { return ! record->results.empty(); }));
    runMessagesFor(50);
    EXPECT_EQ(record->results, std::vector<int> { ok ? 1 : 0 });
    EXPECT_TRUE(record->deleted);
    EXPECT_FALSE(box().isVisible());
    EXPECT_FALSE(box().isAskingQuestion());
}

INSTANTIATE_TEST_SUITE_P(Buttons, InnerDialogAnswer, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "OkGives1" : "CancelGives0"; });

// A question that arrives while one is open (the update notice while the user
// is asked about resetting the bank) neither takes its place nor its answer.
TEST_F(InnerDialogTest, RefusesAnythingElseWhileAQuestionIsOpen)
{
    EXPECT_TRUE(nothingModalIsOpen());
    auto first = ask("Reset Bank?");
    EXPECT_FALSE(nothingModalIsOpen());
    auto second = std::make_shared<CallbackRecord>();
    EXPECT_FALSE(box().showMessage("Version Information.", "1.0.3\nDo you wish to download the update?", "Yes", "No",
                                   new RecordingCallback(second)));
    EXPECT_FALSE(box().showMessage("Network Error.", "Unable to establish a connection to the server.", "OK", "CANCEL",
                                   nullptr));

    EXPECT_EQ(box().lblTitle.getText(), "Reset Bank?");
    EXPECT_EQ(box().okButton.getButtonText(), "YES");
    EXPECT_TRUE(box().cancelButton.isVisible());
    ASSERT_TRUE(runMessagesUntil([&] { return second->deleted; }));
    EXPECT_EQ(second->results, std::vector<int> { 0 });
    EXPECT_TRUE(first->results.empty());

    box().okButton.triggerClick();
    ASSERT_TRUE(runMessagesUntil([&] { return ! first->results.empty(); }));
    EXPECT_EQ(first->results, std::vector<int> { 1 });
    EXPECT_EQ(second->results, std::vector<int> { 0 });

    // Answered: the box takes the next question.
    auto third = ask("Reload Factory Bank?");
    EXPECT_TRUE(box().isAskingQuestion());
    box().cancelButton.triggerClick();
    ASSERT_TRUE(runMessagesUntil([&] { return ! third->results.empty(); }));
    EXPECT_EQ(third->results, std::vector<int> { 0 });
}

TEST_F(InnerDialogTest, DeletingTheOwnerAnswersZeroOnce)
{
    auto record = ask();
    owner.reset();
    ASSERT_TRUE(runMessagesUntil([&] { return record->deleted; }));
    EXPECT_EQ(record->results, std::vector<int> { 0 });
}

// The host hides the editor's window: the question counts as cancelled and
// no box that answers nothing is left for when the window shows again.
TEST_F(InnerDialogTest, HidingTheOwnerCancelsAndLeavesNoBox)
{
    auto record = ask();
    owner->setVisible(false);
    ASSERT_TRUE(runMessagesUntil([&] { return record->deleted; }));
    EXPECT_EQ(record->results, std::vector<int> { 0 });
    owner->setVisible(true);
    EXPECT_FALSE(box().isVisible());

    auto next = ask();
    EXPECT_TRUE(box().isAskingQuestion());
    box().okButton.triggerClick();
    ASSERT_TRUE(runMessagesUntil([&] { return ! next->results.empty(); }));
    EXPECT_EQ(next->results, std::vector<int> { 1 });
}

// A notice shows over the panel without taking the keyboard focus, however
// often it paints; a question takes it once, for its buttons.
TEST_F(InnerDialogTest, ComesToTheFrontAndTakesTheFocusOnlyForAQuestion)
{
    owner->field.grabKeyboardFocus();
    ASSERT_TRUE(owner->field.hasKeyboardFocus(false));

    box().showMessage("Program stored.", "Program <<x>> Stored to location n. 0", "Cool.", "CANCEL", nullptr);
    EXPECT_EQ(owner->getChildren().getLast(), &box());
    for (int i = 0; i < 5; ++i)
    {
        box().repaint();
        runMessagesFor(20);
    }
    EXPECT_TRUE(owner->field.hasKeyboardFocus(false));
    finishFades(box().animator);
    EXPECT_EQ(owner->getComponentAt(box().getBounds().getCentre()), &box().lblMessage);
    box().buttonClicked(&box().okButton);

    owner->panel.toFront(false);
    auto record = ask();
    EXPECT_EQ(owner->getChildren().getLast(), &box());
    EXPECT_TRUE(box().hasKeyboardFocus(true));
    box().cancelButton.triggerClick();
    ASSERT_TRUE(runMessagesUntil([&] { return ! record->results.empty(); }));
}

// Under a real pointer: the question over an open (opaque) panel is the
// one that gets the click, and the panel under it gets none.
TEST_F(InnerDialogTest, AQuestionOverAnOpenPanelAnswersARealClick)
{
    auto record = ask();
    finishFades(box().animator);
    saveScreenshot(paintComponent(*owner), "InnerDialog_question_over_panel");

    SyntheticMouse mouse(window);
    mouse.click(box().getBounds().getPosition() + box().okButton.getBounds().getCentre());
    ASSERT_TRUE(runMessagesUntil([&] { return ! record->results.empty(); }));
    EXPECT_EQ(record->results, std::vector<int> { 1 });
    EXPECT_EQ(owner->panelClicks, 0);

    box().showMessage("Export Bank", "Program Bank exported successfully.", "OK", "CANCEL", nullptr);
    finishFades(box().animator);
    saveScreenshot(paintComponent(*owner), "InnerDialog_notice_over_panel");
    mouse.click(box().getBounds().getPosition() + box().okButton.getBounds().getCentre());
    EXPECT_FALSE(box().isVisible());
    EXPECT_EQ(owner->panelClicks, 0);
}
} // namespace
