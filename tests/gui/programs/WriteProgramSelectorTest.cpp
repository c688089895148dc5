// The slot chooser on its own: what it hands over for each button and
// selection, and how it ends when its owner is hidden or deleted.
#include "ProgramUiSupport.h"
#include "support/ComponentSnapshot.h"

#include <optional>

namespace
{
// Hosts the chooser as a hidden child centred in a 1024 x 447 area. The OpaquePanel is added after
// it, so it sits later in the child order and is drawn over the chooser until a run brings the
// chooser to the front.
struct ChooserOwner : juce::Component
{
    ChooserOwner()
    {
        setSize(1024, 447);
        addChildComponent(chooser);
        // The centre is read after setSize, so the chooser is centred on (512, 223).
        chooser.setCentrePosition(getLocalBounds().getCentre());
        panel.setTopLeftPosition(0, 92);
        addAndMakeVisible(panel);
    }

    void paint(juce::Graphics& g) override { g.fillAll(juce::Colours::darkgrey); }

    WriteProgramSelector chooser;
    OpaquePanel panel;
};

class WriteProgramSelectorTest : public ::testing::Test
{
protected:
    // Filling the window with the owner gives the chooser a real peer to be shown, focused and
    // made modal in.
    WriteProgramSelectorTest() { window.place(*owner, { 0, 0, 1024, 447 }); }
    ~WriteProgramSelectorTest() override
    {
        // The owner goes first, while the window still exists. Messages are then pumped until no
        // modal component is left, so a chooser that is still running cannot carry over into the
        // next test.
        owner.reset();
        runMessagesUntil([] { return juce::Component::getNumCurrentlyModalComponents() == 0; }, 5000);
    }

    WriteProgramSelector& chooser() { return owner->chooser; }

    // Runs the chooser; the returned list fills with what onClosed hears.
    std::shared_ptr<std::vector<int>> run()
    {
        auto heard = std::make_shared<std::vector<int>>();
        // The callback holds its own share of the list, so the list outlives the owner when a test
        // deletes it before the answer arrives.
        chooser().run([heard](int slot) { heard->push_back(slot); });
        return heard;
    }

    TestWindow window { { 0, 0, 1024, 447 } };
    std::unique_ptr<ChooserOwner> owner = std::make_unique<ChooserOwner>();
};

struct ChooserCase
{
    const char* what;
    // Each name is added with item id slot + 1 (see the loop below), so id 0, which a ComboBox
    // does not use, never occurs.
    std::vector<int> namedSlots; // slots that have a name, so an item
    // An item id, not a slot; nullopt leaves nothing selected after the clear.
    std::optional<int> selectedId;
    bool write;
    // The slot that onClosed and result should show: -1 for CANCEL or for no selection.
    int expected;
};

TEST_F(WriteProgramSelectorTest, HandsOverTheSlotOfTheSelectedItemOnlyAfterWrite)
{
    // When WRITE is clicked with something selected, the expected slot is the selected id minus
    // one. For example, items with ids 4 and 11 and id 11 selected give slot 10.
    const ChooserCase cases[] = {
        { "WRITE with the item of id 5 selected", { 0, 1, 2, 3, 4, 5, 6 }, 5, true, 4 },
        { "CANCEL with an item selected", { 0, 1, 2, 3, 4, 5, 6 }, 5, false, -1 },
        { "WRITE with nothing selected", { 0, 1, 2 }, std::nullopt, true, -1 },
        { "WRITE on the item of slot 10, earlier slots without items", { 3, 10 }, 11, true, 10 },
        { "WRITE on the first slot", { 0, 1 }, 1, true, 0 },
        { "WRITE on the last slot", { 0, 127 }, 128, true, 127 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Clearing without a notification drops the previous case's items and selection, so each
        // case starts empty.
        chooser().cmbProgram.clear(juce::dontSendNotification);
        for (int slot : c.namedSlots)
            chooser().cmbProgram.addItem("Program " + juce::String(slot), slot + 1);
        if (c.selectedId)
            chooser().cmbProgram.setSelectedId(*c.selectedId, juce::dontSendNotification);

        auto heard = run();
        EXPECT_TRUE(chooser().isRunning());
        // result keeps -1 while the run is open, whatever is selected.
        EXPECT_EQ(chooser().result, -1);
        (c.write ? chooser().writeSlotButton : chooser().cancelButton).triggerClick();
        // The answer arrives through the message loop, not inside triggerClick, so it has to be
        // pumped for.
        ASSERT_TRUE(runMessagesUntil([&] { return ! heard->empty(); }));
        // Pumping a little longer catches a second callback, which would make the list hold more
        // than the single expected entry.
        runMessagesFor(20);
        EXPECT_EQ(*heard, std::vector<int> { c.expected });
        EXPECT_EQ(chooser().result, c.expected);
        EXPECT_FALSE(chooser().isVisible());
        EXPECT_FALSE(chooser().isRunning());
    }
}

TEST_F(WriteProgramSelectorTest, ComesToTheFrontOfAnOpenPanel)
{
    chooser().cmbProgram.addItem("Zelvinomk2 Tape Echo", 1);
    chooser().cmbProgram.setSelectedId(1, juce::dontSendNotification);
    auto heard = run();
    // Being the last child puts the chooser in front of the panel that was added after it.
    EXPECT_EQ(owner->getChildren().getLast(), &chooser());
    EXPECT_TRUE(chooser().hasKeyboardFocus(true));
    // The screenshot is taken after the fades have finished.
    finishFades(chooser().animator);
    saveScreenshot(paintComponent(*owner), "WriteProgramSelector_over_panel");

    // A second run while one is open is turned away with -1.
    auto second = std::make_shared<std::vector<int>>();
    // The second callback must get -1 while the first run goes on untouched.
    chooser().run([second](int slot) { second->push_back(slot); });
    ASSERT_TRUE(runMessagesUntil([&] { return ! second->empty(); }));
    EXPECT_EQ(*second, std::vector<int> { -1 });
    EXPECT_TRUE(chooser().isRunning());
    EXPECT_TRUE(heard->empty());

    chooser().writeSlotButton.triggerClick();
    ASSERT_TRUE(runMessagesUntil([&] { return ! heard->empty(); }));
    // Item id 1 is slot 0.
    EXPECT_EQ(*heard, std::vector<int> { 0 });
}

// Closing the editor with the chooser open stores nothing.
TEST_F(WriteProgramSelectorTest, DeletingTheOwnerHandsOverNothing)
{
    chooser().cmbProgram.addItem("Program", 1);
    chooser().cmbProgram.setSelectedId(1, juce::dontSendNotification);
    auto heard = run();
    // Deleting the owner mid-run must still answer the pending callback, with -1.
    owner.reset();
    ASSERT_TRUE(runMessagesUntil([&] { return ! heard->empty(); }));
    runMessagesFor(20);
    EXPECT_EQ(*heard, std::vector<int> { -1 });
}

// Hidden with its editor (the host closing the window): the run ends with
// -1 and no chooser is left on screen for when the editor shows again.
TEST_F(WriteProgramSelectorTest, HidingTheOwnerEndsTheRunAndLeavesNoChooser)
{
    chooser().cmbProgram.addItem("Program", 1);
    chooser().cmbProgram.setSelectedId(1, juce::dontSendNotification);
    auto heard = run();
    owner->setVisible(false);
    ASSERT_TRUE(runMessagesUntil([&] { return ! heard->empty(); }));
    EXPECT_EQ(*heard, std::vector<int> { -1 });
    // Showing the owner again must not bring the ended chooser back.
    owner->setVisible(true);
    EXPECT_FALSE(chooser().isVisible());
    EXPECT_FALSE(chooser().isRunning());

    // A fresh run still works. The selection of id 1 is kept, so WRITE hands over slot 0.
    auto next = run();
    EXPECT_TRUE(chooser().isRunning());
    chooser().writeSlotButton.triggerClick();
    ASSERT_TRUE(runMessagesUntil([&] { return ! next->empty(); }));
    EXPECT_EQ(*next, std::vector<int> { 0 });
}
} // namespace
