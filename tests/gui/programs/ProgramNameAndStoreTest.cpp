// The program-name label and the write button on a processor in a
// temporary data folder, driven by real clicks and key presses: storing to
// the current or a chosen slot, stepping, the program list and the inline
// rename.
#include "ProgramUiSupport.h"
#include "core/ProgramFiles.h"
#include "support/ComponentSnapshot.h"

#include <cstring>

namespace
{
// Used both as a parameter index and as an index into a stored record's slots, so these tests rely
// on the two orders matching.
constexpr int kRepeatRate = 5; // rpt_rate

// Treats the bank bytes as an array of ProgramRecord: slot 9 starts at byte 9 *
// sizeof(ProgramRecord). The bank must hold at least slot + 1 records.
ProgramRecord recordOnDisk(const juce::MemoryBlock& bank, int slot)
{
    ProgramRecord record;
    std::memcpy(&record, static_cast<const char*>(bank.getData()) + (size_t) slot * sizeof(ProgramRecord),
                sizeof(record));
    return record;
}

juce::String nameOnDisk(const juce::MemoryBlock& bank, int slot)
{
    return textFieldToString(recordOnDisk(bank, slot).name);
}

class ProgramNameAndStoreTest : public ProgramUiTest
{
protected:
    // Gives the centre in the coordinates of the component's grandparent, for example the window
    // for a direct child of the editor.
    juce::Point<int> centreOf(juce::Component& c) const
    {
        return c.getBoundsInParent().getCentre() + c.getParentComponent()->getPosition();
    }

    void setStep(int index, int step)
    {
        // Converts a step to the parameter's 0..1 value by dividing by the parameter's max, so a
        // step equal to max gives 1.
        processor->getXvqParameter(index)->setValue(float(step) / float(parameterInfo[index].max));
    }

    // Through the window's peer, as the system delivers keys.
    void type(const juce::String& text)
    {
        // Key code 0 with a text character delivers each character as typed text, not as a key
        // command.
        for (auto character : text)
            window.getPeer()->handleKeyPress(juce::KeyPress(0, juce::ModifierKeys(), character));
    }

    // The label hears of Return from the message loop.
    void pressReturn()
    {
        window.getPeer()->handleKeyPress(juce::KeyPress(juce::KeyPress::returnKey));
        // The commit is done once the inline editor has closed.
        EXPECT_TRUE(runMessagesUntil([this] { return nameEditor() == nullptr; }));
    }

    juce::TextEditor* nameEditor() { return editor->programName.getCurrentTextEditor(); }
};

TEST_F(ProgramNameAndStoreTest, ALeftClickOnWriteStoresTheLiveValuesUnderTheLabelsName)
{
    // Taken before the store, to show below that writing leaves the edit buffer untouched.
    const auto editBuffer = processor->getCurrentProgramRecord();
    editor->programName.setText("My Echo", juce::dontSendNotification);
    setStep(kRepeatRate, 99);

    SyntheticMouse mouse(window);
    // With no program chosen, the current program is slot 0, so that is where the store goes.
    mouse.click(centreOf(editor->writeButton));

    EXPECT_TRUE(boxShows("Program stored.", "Program <<My Echo>> Stored to location n. 0"));
    // A success notice has a single button.
    EXPECT_EQ(editor->messageBox.okButton.getButtonText(), "Cool.");
    EXPECT_FALSE(editor->messageBox.cancelButton.isVisible());
    const auto bank = bankBytesOnDisk();
    EXPECT_EQ(nameOnDisk(bank, 0), "My Echo");
    EXPECT_EQ(recordOnDisk(bank, 0).slots[kRepeatRate].value, 99);
    // The edit buffer is what was applied last, not what was stored.
    const auto afterStore = processor->getCurrentProgramRecord();
    EXPECT_EQ(std::memcmp(&editBuffer, &afterStore, sizeof(editBuffer)), 0);
}

TEST_F(ProgramNameAndStoreTest, ARightClickOnWriteStoresIntoTheChosenSlot)
{
    processor->setCurrentProgram(2);
    // Brings the label in line with program 2 before its text is changed.
    editor->names.refreshProgramName({});
    const auto before = bankBytesOnDisk();
    editor->programName.setText("Moved", juce::dontSendNotification);

    SyntheticMouse mouse(window);
    mouse.click(centreOf(editor->writeButton), juce::ModifierKeys::rightButtonModifier);
    auto& chooser = editor->writeSlotSelector;
    ASSERT_TRUE(chooser.isRunning());
    EXPECT_EQ(chooser.cmbProgram.getNumItems(), 128); // every factory program has a name
    // Ids are slot + 1, so id 3 preselects the current slot 2.
    EXPECT_EQ(chooser.cmbProgram.getSelectedId(), 3);
    // getItemText takes an index, not an id, so index 3 is slot 3's name.
    EXPECT_EQ(chooser.cmbProgram.getItemText(3), "Just springs");
    EXPECT_EQ(editor->getChildren().getLast(), &chooser);
    finishFades(chooser.animator);
    saveScreenshot(paintComponent(*editor), "WriteProgramSelector_in_editor");

    // Id 10 is slot 9, which becomes the location in the notice and the new current program.
    chooser.cmbProgram.setSelectedId(10, juce::dontSendNotification);
    mouse.click(chooser.getPosition() + chooser.writeSlotButton.getBounds().getCentre());
    ASSERT_TRUE(runMessagesUntil([&] { return editor->messageBox.isVisible(); }));

    EXPECT_TRUE(boxShows("Program stored.", "Program <<Moved>> Stored to location n. 9"));
    EXPECT_EQ(processor->getCurrentProgram(), 9);
    EXPECT_EQ(shownName(), "Moved");
    const auto after = bankBytesOnDisk();
    EXPECT_EQ(nameOnDisk(after, 9), "Moved");
    // The old slot 2 and the neighbours of slot 9 keep their names; only the chosen slot is
    // written.
    for (int slot : { 0, 2, 8, 10 })
        EXPECT_EQ(nameOnDisk(after, slot), nameOnDisk(before, slot)) << slot;
}

struct NothingStoredCase
{
    const char* what;
    bool emptyCurrentName; // the current program's name is empty: nothing selected
    bool write;
};

// Each case ends the chooser without a slot: either Cancel, or Write while nothing is selected.
class NothingStored : public ProgramNameAndStoreTest, public ::testing::WithParamInterface<NothingStoredCase>
{
};

TEST_P(NothingStored, WhenTheChooserGivesNoSlot)
{
    processor->setCurrentProgram(4);
    if (GetParam().emptyCurrentName)
        processor->changeProgramName(4, {});
    const auto before = bankBytesOnDisk();

    SyntheticMouse mouse(window);
    mouse.click(centreOf(editor->writeButton), juce::ModifierKeys::rightButtonModifier);
    auto& chooser = editor->writeSlotSelector;
    ASSERT_TRUE(chooser.isRunning());
    // An empty current name leaves nothing selected (id 0); otherwise slot 4 is preselected as id
    // 5.
    EXPECT_EQ(chooser.cmbProgram.getSelectedId(), GetParam().emptyCurrentName ? 0 : 5);
    auto& button = GetParam().write ? chooser.writeSlotButton : chooser.cancelButton;
    mouse.click(chooser.getPosition() + button.getBounds().getCentre());
    // Waits until the chooser has both finished and hidden, then lets late messages run, so a
    // store or notice would have had time to appear.
    ASSERT_TRUE(runMessagesUntil([&] { return ! chooser.isRunning() && ! chooser.isVisible(); }));
    runMessagesFor(50);

    EXPECT_FALSE(editor->messageBox.isVisible());
    EXPECT_EQ(bankBytesOnDisk(), before);
    EXPECT_EQ(processor->getCurrentProgram(), 4);
}

INSTANTIATE_TEST_SUITE_P(Chooser, NothingStored,
                         ::testing::Values(NothingStoredCase { "Cancel", false, false },
                                           NothingStoredCase { "WriteWithNothingSelected", true, true },
                                           NothingStoredCase { "CancelWithNothingSelected", true, false }),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(ProgramNameAndStoreTest, ClosingTheEditorWithTheChooserOpenStoresNothing)
{
    const auto before = bankBytesOnDisk();
    SyntheticMouse mouse(window);
    mouse.click(centreOf(editor->writeButton), juce::ModifierKeys::rightButtonModifier);
    ASSERT_TRUE(editor->writeSlotSelector.isRunning());
    // Destroying the editor while the chooser is modal must end the modal state without storing.
    editor.reset();
    ASSERT_TRUE(runMessagesUntil([] { return juce::Component::getNumCurrentlyModalComponents() == 0; }));
    runMessagesFor(50);
    EXPECT_EQ(bankBytesOnDisk(), before);
}

struct StepCase
{
    int from;
    bool next;
    int expected;
};

// No wrap-around: the ends stay where they are, yet the label always shows
// the stored name again, dropping a typed but unstored one.
TEST_F(ProgramNameAndStoreTest, StepButtonsStopAtTheEndsAndShowTheStoredName)
{
    // Stepping past 0 or 127 leaves the program where it is.
    const StepCase cases[] = { { 0, false, 0 },    { 0, true, 1 },     { 1, false, 0 },
                               { 126, true, 127 }, { 127, true, 127 }, { 127, false, 126 } };
    SyntheticMouse mouse(window);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(juce::String(c.from) + (c.next ? " next" : " previous"));
        processor->setCurrentProgram(c.from);
        // The step must replace this unstored text with the stored name.
        editor->programName.setText("typed, not stored", juce::dontSendNotification);
        mouse.click(centreOf(c.next ? editor->nextButton : editor->prevButton));
        EXPECT_EQ(processor->getCurrentProgram(), c.expected);
        EXPECT_EQ(shownName(), processor->getProgramName(c.expected));
    }
}

TEST_F(ProgramNameAndStoreTest, TheProgramListTicksTheCurrentProgramAndSelects)
{
    processor->setCurrentProgram(3);
    // Built directly, without opening the menu, so its items can be walked.
    const auto list = editor->names.buildProgramList();
    int count = 0;
    for (juce::PopupMenu::MenuItemIterator it(list); it.next();)
    {
        const auto& item = it.getItem();
        const int slot = count++;
        // Menu ids are slot + 1; result 0 is used below as a dismissed menu.
        EXPECT_EQ(item.itemID, slot + 1);
        EXPECT_EQ(item.text, processor->getProgramName(slot));
        EXPECT_TRUE(item.isEnabled);
        EXPECT_EQ(item.isTicked, slot == 3);
    }
    EXPECT_EQ(count, 128);

    // The current program again: nothing changes but the label.
    setStep(kRepeatRate, 1);
    editor->programName.setText("typed", juce::dontSendNotification);
    // Id 4 is the current slot 3, so the live step 1 is kept and only the typed label text gives
    // way to the stored name.
    editor->names.handleProgramListResult(4);
    EXPECT_EQ(processor->getXvqParameter(kRepeatRate)->getStep(), 1);
    EXPECT_EQ(shownName(), "Just springs");

    // Result 0 changes nothing; id 9 selects slot 8.
    editor->names.handleProgramListResult(0);
    EXPECT_EQ(processor->getCurrentProgram(), 3);
    editor->names.handleProgramListResult(9);
    EXPECT_EQ(processor->getCurrentProgram(), 8);
    EXPECT_EQ(shownName(), "Self-oscillation (LOUD!)");

    // A real left click opens it beside the label.
    SyntheticMouse mouse(window);
    // The list appears from the message loop, so the test waits for it.
    mouse.click(centreOf(editor->programName));
    ASSERT_TRUE(runMessagesUntil([] { return findMenuWindow() != nullptr; }));
    saveScreenshot(paintComponent(*findMenuWindow()), "ProgramList");
    // Dismissing chooses nothing, so slot 8 stays current.
    juce::PopupMenu::dismissAllActiveMenus();
    ASSERT_TRUE(runMessagesUntil([] { return findMenuWindow() == nullptr; }));
    EXPECT_EQ(processor->getCurrentProgram(), 8);
}

// A right click opens the inline editor; Return commits what was typed, and
// the store keeps exactly what the label shows.
TEST_F(ProgramNameAndStoreTest, InlineRenameCommitsWithReturnAndIsStoredAsShown)
{
    struct RenameCase
    {
        const char* what;
        juce::String typed;
        juce::String shown;
        bool pasted = false; // through the clipboard, which may carry control characters
    };
    const auto accent = juce::String::charToString(juce::juce_wchar(0xe9)); // two bytes in UTF-8
    const auto euro = juce::String::charToString(juce::juce_wchar(0x20ac)); // three bytes
    // The name is cut to whole characters within 127 bytes. 100 accents are 200 bytes, so 63
    // remain (126 bytes), because 64 would make 128. "x" plus 60 euro signs is 181 bytes; 1 + 42 *
    // 3 = 127 fits, while 43 would make 130. Each pasted control character, tab and escape
    // included, becomes a space, so DEL followed by escape gives the two spaces before [1m.
    const RenameCase cases[] = {
        { "plain", "Tape Hall", "Tape Hall" },
        { "two-byte characters cut at 126 bytes", juce::String::repeatedString(accent, 100),
          juce::String::repeatedString(accent, 63) },
        { "three-byte characters cut at 127 bytes", "x" + juce::String::repeatedString(euro, 60),
          "x" + juce::String::repeatedString(euro, 42) },
        { "control characters pasted", juce::String::fromUTF8("Tape\x01Hall\tEcho\x7f\x1b[1m"), "Tape Hall Echo  [1m",
          true },
    };

    SyntheticMouse mouse(window);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // A right click opens the inline editor, which takes the keyboard focus.
        mouse.click(centreOf(editor->programName), juce::ModifierKeys::rightButtonModifier);
        ASSERT_NE(nameEditor(), nullptr);
        ASSERT_TRUE(nameEditor()->hasKeyboardFocus(false));
        // Selecting everything first makes the typed or pasted text replace the whole name.
        nameEditor()->selectAll();
        if (c.pasted)
        {
            juce::SystemClipboard::copyTextToClipboard(c.typed);
            nameEditor()->paste();
        }
        else
        {
            type(c.typed);
        }
        pressReturn();
        EXPECT_EQ(shownName(), c.shown);
        EXPECT_LE(shownName().getNumBytesAsUTF8(), 127u);

        // A left click on write stores the shown name into slot 0, the current program. The notice
        // is closed with OK before the next case.
        mouse.click(centreOf(editor->writeButton));
        EXPECT_EQ(processor->getProgramName(0), c.shown);
        EXPECT_EQ(nameOnDisk(bankBytesOnDisk(), 0), c.shown);
        clickBoxButton(true);
    }
}

// The timer may show a notice while the user types a name: the typing goes
// on, and Return still commits it.
TEST_F(ProgramNameAndStoreTest, ANoticeLeavesTheFocusInTheNameEditor)
{
    SyntheticMouse mouse(window);
    mouse.click(centreOf(editor->programName), juce::ModifierKeys::rightButtonModifier);
    ASSERT_NE(nameEditor(), nullptr);
    nameEditor()->selectAll();
    type("Half");

    // The notice appears while the name editor still has focus, and it has no callback.
    editor->messageBox.showMessage("Version Information.", "Zelvino Mk2 1.0.2 is the latest version.", "OK", "CANCEL",
                                   nullptr);
    // Repaints and runs the loop for about 100 ms, so whatever a repaint or the loop does to the
    // focus has happened before the check.
    for (int i = 0; i < 5; ++i)
    {
        editor->repaint();
        runMessagesFor(20);
    }
    ASSERT_NE(nameEditor(), nullptr);
    EXPECT_TRUE(nameEditor()->hasKeyboardFocus(false));
    type(" typed");
    pressReturn();
    EXPECT_EQ(shownName(), "Half typed");
    // Committing the name leaves the notice open.
    EXPECT_TRUE(editor->messageBox.isVisible());
}
} // namespace
