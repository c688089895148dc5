// The program and bank menu on a processor in a temporary data folder:
// its items, clipboard, undo, resets and factory reload checked on disk,
// failed writes, and the file entries through JUCE's own file browser.
#include "ProgramUiSupport.h"
#include "core/ProgramFiles.h"
#include "support/ComponentSnapshot.h"
#include "support/MenuRows.h"
#include "ui/editor/ProgramFileNames.h"
#include "ui/editor/ProgramMessages.h"

#include <BinaryData.h>

#include <cstring>

namespace
{
// Indices into the processor's parameters, as passed to setStep and getXvqParameter in the tests
// below.
constexpr int kRepeatRate = 5;
constexpr int kIntensity = 6;

using Menu = ProgramBankMenu;

// The current step of every parameter, in index order, so that two states compare with plain
// vector equality.
std::vector<int> stepsOf(Zelvino_mk2AudioProcessor& processor)
{
    std::vector<int> steps;
    for (int i = 0; i < kNumParameters; ++i)
        steps.push_back(processor.getXvqParameter(i)->getStep());
    return steps;
}

// Gives the same shape as the processor version: it starts every parameter at its defaultValue and
// then overwrites only the indices the record assigns. A parameter the record leaves out therefore
// compares as its default, which is what applying the record should leave.
std::vector<int> stepsOf(const ProgramRecord& record)
{
    std::vector<int> steps;
    for (int i = 0; i < kNumParameters; ++i)
        steps.push_back(parameterInfo[i].defaultValue);
    forEachSlotAssignment(record, [&](int index, int32_t step) { steps[(size_t) index] = step; });
    return steps;
}

// Reads the name of one fixed-size record straight from raw bank bytes. Slot 5 starts at 5 *
// sizeof(ProgramRecord). The bank must hold at least slot + 1 records, which is why the caller
// first checks the size against kBankBytes. The record is copied into a local so the bytes need no
// alignment.
juce::String nameOnDisk(const juce::MemoryBlock& bank, int slot)
{
    ProgramRecord record;
    std::memcpy(&record, static_cast<const char*>(bank.getData()) + (size_t) slot * sizeof(ProgramRecord),
                sizeof(record));
    return textFieldToString(record.name);
}

// The factory bank built into the binary, compared byte for byte with the bank file after a reset
// is refused or a factory reload is confirmed.
juce::MemoryBlock factoryBankBytes()
{
    return juce::MemoryBlock(BinaryData::Zelvinomk2_Factory_ZelvinoBank,
                             (size_t) BinaryData::Zelvinomk2_Factory_ZelvinoBankSize);
}

class ProgramBankMenuTest : public ProgramUiTest
{
protected:
    Menu& menu() { return editor->menu; }

    // Turns a step into the normalised value the parameter takes by dividing by the parameter's
    // max. For example, a max of 20 and step 5 give 0.25. It relies on max being non-zero.
    void setStep(int index, int step)
    {
        processor->getXvqParameter(index)->setValue(float(step) / float(parameterInfo[index].max));
    }

    // Runs the entry and answers its question.
    void runAndAnswer(int id, bool yes)
    {
        menu().handleProgramMenuResult(id);
        ASSERT_TRUE(editor->messageBox.isAskingQuestion());
        clickBoxButton(yes);
        runMessagesUntil([] { return juce::Component::getNumCurrentlyModalComponents() == 0; });
        runMessagesFor(20);
    }

public:
    // Runs a file entry and picks the file in the browser that opens.
    void runWithFile(int id, const juce::File& file)
    {
        // Public, with dataFile, so the FailedWrites cases can call it through the
        // ProgramBankMenuTest reference they receive. It returns only after the menu reports it is
        // no longer choosing, so the file's read or write has been handled.
        menu().handleProgramMenuResult(id);
        ASSERT_TRUE(runMessagesUntil([] { return findFileChooserBox() != nullptr; }));
        chooseInFileBrowser(*findFileChooserBox(), file);
        ASSERT_TRUE(runMessagesUntil([this] { return ! menu().isChoosingFile(); }));
        runMessagesFor(20);
    }

    juce::File dataFile(const char* name) const { return dataFolder.file(name); }

protected:
    // A subfolder of the temporary data folder; each test that uses it creates it first.
    juce::File userFolder() const { return dataFolder.file("user files"); }
};

TEST_F(ProgramBankMenuTest, HasFourSectionsOfTenEntries)
{
    // Four headed sections with separators between them and item ids 1 to 10. The colour is the
    // ARGB text colour each item is expected to have.
    const std::vector<MenuRow> rows = {
        { MenuRow::header, 0, "PROGRAM FILES", 0 },
        { MenuRow::item, 1, "Import Program", 0xfff0f0f0 },
        { MenuRow::item, 2, "Export Program", 0xfff0f0f0 },
        { MenuRow::separator, 0, "", 0 },
        { MenuRow::header, 0, "BANK FILES", 0 },
        { MenuRow::item, 3, "Import Bank", 0xfff0f0f0 },
        { MenuRow::item, 4, "Export Bank", 0xfff0f0f0 },
        { MenuRow::separator, 0, "", 0 },
        { MenuRow::header, 0, "PROGRAM FUNCTIONS", 0 },
        { MenuRow::item, 5, "UNDO Editing", 0xff11ee00 },
        { MenuRow::item, 6, "Reset Program", 0xffee1100 },
        { MenuRow::item, 7, "Copy to clipboard", 0xfff0f0f0 },
        { MenuRow::item, 8, "Paste from clipboard", 0xfff0f0f0 },
        { MenuRow::separator, 0, "", 0 },
        { MenuRow::header, 0, "BANK FUNCTIONS", 0 },
        { MenuRow::item, 9, "Reset Whole Bank", 0xffee1100 },
        { MenuRow::item, 10, "Reload Factory Bank", 0xfff0f0f0 },
    };

    // "Paste from clipboard" is enabled too, with nothing copied.
    ASSERT_NO_FATAL_FAILURE(expectMenuRows(Menu::buildProgramMenu(), rows));

    // As a click on the file button shows it.
    SyntheticMouse mouse(window);
    // Opens the menu the way a user does, takes its picture, and then checks that dismissing it
    // opened no message box.
    mouse.click(editor->fileButton.getBounds().getCentre());
    ASSERT_TRUE(runMessagesUntil([] { return findMenuWindow() != nullptr; }));
    saveScreenshot(paintComponent(*findMenuWindow()), "ProgramBankMenu");
    juce::PopupMenu::dismissAllActiveMenus();
    ASSERT_TRUE(runMessagesUntil([] { return findMenuWindow() == nullptr; }));
    EXPECT_FALSE(editor->messageBox.isVisible());
}

// Copy takes the stored program of the slot; paste makes it the edit buffer
// in any program, and the bank changes only when the user stores.
TEST_F(ProgramBankMenuTest, CopyAndPasteCarryTheStoredProgram)
{
    // Pasting before anything was copied must change neither the steps nor the label.
    const auto bankBefore = bankBytesOnDisk();
    const auto stepsBefore = stepsOf(*processor);
    menu().handleProgramMenuResult(Menu::pasteFromClipboard); // nothing copied yet
    EXPECT_EQ(stepsOf(*processor), stepsBefore);
    EXPECT_EQ(shownName(), "Zelvinomk2 Tape Echo");

    // Program 3 is edited after it is selected, so the copy can be told apart from the edit
    // buffer: only the stored record may be taken.
    processor->setCurrentProgram(3);
    setStep(kRepeatRate, 1); // edited, not stored: not what is copied
    menu().handleProgramMenuResult(Menu::copyToClipboard);
    // Program 7 is also edited first, so the paste must replace an edit buffer that differs from
    // program 7's stored record.
    processor->setCurrentProgram(7);
    setStep(kIntensity, 2);
    menu().handleProgramMenuResult(Menu::pasteFromClipboard);

    const auto program3 = processor->getBankProgram(3);
    EXPECT_EQ(stepsOf(*processor), stepsOf(program3));
    EXPECT_EQ(shownName(), "Just springs");
    const auto editBuffer = processor->getCurrentProgramRecord();
    // Byte equality of the whole record, name included, not just the steps.
    EXPECT_EQ(std::memcmp(&program3, &editBuffer, sizeof(program3)), 0);
    // The paste changes neither the current program number, its name in the bank, nor the file on
    // disk.
    EXPECT_EQ(processor->getCurrentProgram(), 7);
    EXPECT_EQ(processor->getProgramName(7), "Noise from space");
    EXPECT_EQ(bankBytesOnDisk(), bankBefore);
}

// Undo returns to the record applied last, which a store does not change.
TEST_F(ProgramBankMenuTest, UndoReturnsToTheRecordAppliedLast)
{
    // The record applied when the fixture started, which undo must return to.
    const auto applied = stepsOf(*processor);
    // The edit is stored to slot 0 through the name strip and confirmed in the box. Then a further
    // edit is made, so undo has two candidates to choose from.
    setStep(kRepeatRate, 99);
    editor->names.writeProgram(0);
    clickBoxButton(true);
    setStep(kIntensity, 3);

    menu().handleProgramMenuResult(Menu::undoEditing);
    EXPECT_EQ(stepsOf(*processor), applied);
    EXPECT_EQ(shownName(), "Zelvinomk2 Tape Echo");
    // Undo leaves the stored value in the bank.
    EXPECT_EQ(processor->getBankProgram(0).slots[kRepeatRate].value, 99);
}

TEST_F(ProgramBankMenuTest, ResetProgramAsksAndLeavesTheBank)
{
    // Program 5 is selected and the label refreshed, so "Needs service" is what a refused reset
    // must leave shown.
    processor->setCurrentProgram(5);
    editor->names.refreshProgramName({});
    const auto stepsBefore = stepsOf(*processor);
    const auto bankBefore = bankBytesOnDisk();

    menu().handleProgramMenuResult(Menu::resetProgram);
    EXPECT_TRUE(boxShows("Reset Program?", "Are you sure you want to reset this Program to its default value?"));
    EXPECT_EQ(editor->messageBox.okButton.getButtonText(), "YES");
    EXPECT_EQ(editor->messageBox.cancelButton.getButtonText(), "NO");
    finishFades(editor->messageBox.animator);
    saveScreenshot(paintComponent(*editor), "InnerDialog_reset_program");
    clickBoxButton(false);
    runMessagesFor(50);
    EXPECT_EQ(stepsOf(*processor), stepsBefore);
    EXPECT_EQ(shownName(), "Needs service");

    // After YES the label shows the slot number, while the steps compare equal to the init program
    // made for slot 0.
    runAndAnswer(Menu::resetProgram, true);
    EXPECT_EQ(shownName(), "Init Program 5");
    EXPECT_EQ(stepsOf(*processor), stepsOf(makeInitProgram(0)));
    // The reset touches only the edit buffer: the bank's name and the file stay unchanged.
    EXPECT_EQ(processor->getProgramName(5), "Needs service");
    EXPECT_EQ(bankBytesOnDisk(), bankBefore);
}

// Both replace the bank, write it and apply the new program 0, also when
// program 0 was current already.
TEST_F(ProgramBankMenuTest, ResetAndReloadWriteTheBankAndApplyProgramZero)
{
    // An edited step and typed label text, both of which a confirmed reset must replace.
    setStep(kRepeatRate, 11);
    editor->programName.setText("typed", juce::dontSendNotification);

    // NO leaves the factory bank on disk and keeps the edit.
    runAndAnswer(Menu::resetWholeBank, false);
    EXPECT_EQ(bankBytesOnDisk(), factoryBankBytes());
    EXPECT_EQ(processor->getXvqParameter(kRepeatRate)->getStep(), 11);

    runAndAnswer(Menu::resetWholeBank, true);
    const auto reset = bankBytesOnDisk();
    ASSERT_EQ(reset.getSize(), kBankBytes);
    // First, a middle and the last slot of the reset bank each carry their own slot number in the
    // name.
    for (int slot : { 0, 5, 127 })
        EXPECT_EQ(nameOnDisk(reset, slot), "Init Program " + juce::String(slot));
    EXPECT_EQ(processor->getCurrentProgram(), 0);
    EXPECT_EQ(stepsOf(*processor), stepsOf(makeInitProgram(0)));
    EXPECT_EQ(shownName(), "Init Program 0");
    EXPECT_FALSE(editor->messageBox.isVisible());

    // Program 9 is current so a later reload can be seen switching back to program 0; here NO must
    // leave the reset bank on disk.
    processor->setCurrentProgram(9);
    runAndAnswer(Menu::reloadFactoryBank, false);
    EXPECT_EQ(bankBytesOnDisk(), reset);

    // Program 0 is already current and edited, so the reload must apply program 0 again rather
    // than skip it.
    processor->setCurrentProgram(0);
    setStep(kRepeatRate, 11);
    runAndAnswer(Menu::reloadFactoryBank, true);
    EXPECT_EQ(bankBytesOnDisk(), factoryBankBytes());
    EXPECT_EQ(processor->getCurrentProgram(), 0);
    EXPECT_EQ(stepsOf(*processor), stepsOf(processor->getBankProgram(0)));
    EXPECT_EQ(shownName(), "Zelvinomk2 Tape Echo");
    EXPECT_FALSE(editor->messageBox.isVisible());
}

TEST_F(ProgramBankMenuTest, ClosingTheEditorWithAQuestionOpenDoesNothing)
{
    // Destroying the editor while the reset question is open must answer it without resetting: the
    // bank on disk and program 0's name stay as they were.
    const auto before = bankBytesOnDisk();
    menu().handleProgramMenuResult(Menu::resetWholeBank);
    ASSERT_TRUE(editor->messageBox.isAskingQuestion());
    editor.reset();
    ASSERT_TRUE(runMessagesUntil([] { return juce::Component::getNumCurrentlyModalComponents() == 0; }));
    runMessagesFor(50);
    EXPECT_EQ(bankBytesOnDisk(), before);
    EXPECT_EQ(processor->getProgramName(0), "Zelvinomk2 Tape Echo");
}

// One write the user can cause. what names both the test and its screenshot, act performs the
// write against the fixture or the editor, and title is the heading of the expected error box.
struct FailedWriteCase
{
    const char* what;
    std::function<void(ProgramBankMenuTest&, EditorStandIn&)> act;
    const char* title;
    // What the bank in memory holds afterwards: the user's change.
    int slot;
    const char* nameInMemory;
};

class FailedWrites : public ProgramBankMenuTest, public ::testing::WithParamInterface<FailedWriteCase>
{
};

// A data folder that cannot be written: every write is reported with the
// write error, nothing on disk changes, and the bank in memory is as the
// user made it.
TEST_P(FailedWrites, AreReportedAndChangeNothingOnDisk)
{
    const auto& c = GetParam();
    // The rename is not written here, so the bank in memory differs from disk before the write is
    // attempted.
    processor->changeProgramName(3, "Mine"); // in memory only, until the next write
    const auto before = folderContents(dataFolder.get());
    {
        // If the platform cannot make the folder read-only, the test is skipped rather than
        // reported as passed. The checks below run after readOnly has gone out of scope.
        ReadOnlyFolder readOnly(dataFolder.get());
        if (! readOnly.holds())
            GTEST_SKIP() << "the data folder cannot be made read-only here";
        c.act(*this, *editor);
        // The error arrives as a notice, not a question, which is what the wait looks for.
        ASSERT_TRUE(runMessagesUntil(
            [this] { return editor->messageBox.isVisible() && ! editor->messageBox.isAskingQuestion(); }));
    }
    EXPECT_TRUE(boxShows(c.title, programmessages::writeError));
    EXPECT_EQ(editor->messageBox.okButton.getButtonText(), "OK");
    EXPECT_FALSE(editor->messageBox.isAskingQuestion());
    // The same files as before the attempt, so no partial write is left behind.
    EXPECT_EQ(folderContents(dataFolder.get()), before);
    EXPECT_EQ(processor->getProgramName(c.slot), c.nameInMemory);
    finishFades(editor->messageBox.animator);
    saveScreenshot(paintComponent(*editor), juce::String("InnerDialog_write_error_") + c.what);
}

INSTANTIATE_TEST_SUITE_P(
    Writes, FailedWrites,
    ::testing::Values(FailedWriteCase { "store",
                                        [](ProgramBankMenuTest&, EditorStandIn& e) {
                                            e.programName.setText("Not on disk", juce::dontSendNotification);
                                            e.names.writeProgram(6);
                                        },
                                        "Store Program", 6, "Not on disk" },
                      FailedWriteCase { "reset_bank",
                                        [](ProgramBankMenuTest&, EditorStandIn& e) {
                                            e.menu.handleProgramMenuResult(Menu::resetWholeBank);
                                            e.messageBox.buttonClicked(&e.messageBox.okButton);
                                        },
                                        "Reset Whole Bank", 3, "Init Program 3" },
                      FailedWriteCase { "reload_factory_bank",
                                        [](ProgramBankMenuTest&, EditorStandIn& e) {
                                            e.menu.handleProgramMenuResult(Menu::reloadFactoryBank);
                                            e.messageBox.buttonClicked(&e.messageBox.okButton);
                                        },
                                        "Reload Factory Bank", 3, "Just springs" },
                      FailedWriteCase { "export_bank_into_it",
                                        [](ProgramBankMenuTest& t, EditorStandIn&) {
                                            t.runWithFile(Menu::exportBank, t.dataFile("Exported.ZelvinoBank"));
                                        },
                                        "Export Bank", 3, "Mine" }),
    [](const auto& info) { return std::string(info.param.what); });

// typedWithExtension chooses whether JUCE's browser or the menu's own box asks about replacing the
// file; agree is the answer given.
struct OverwriteCase
{
    const char* what;
    bool typedWithExtension;
    bool agree;
};

class ExportOverAFile : public ProgramBankMenuTest, public ::testing::WithParamInterface<OverwriteCase>
{
};

// The user is asked before an existing file is replaced, whether the name
// was typed with its extension (JUCE's browser asks) or without it (the
// extension is added afterwards, and the menu asks).
TEST_P(ExportOverAFile, AsksFirst)
{
    const auto& c = GetParam();
    const auto existing = userFolder().getChildFile("MyBank.ZelvinoBank");
    ASSERT_TRUE(userFolder().createDirectory());
    // The old file holds short text, so a replacement shows up as a file of kBankBytes bytes.
    ASSERT_TRUE(existing.replaceWithText("an older bank"));

    menu().handleProgramMenuResult(Menu::exportBank);
    ASSERT_TRUE(runMessagesUntil([] { return findFileChooserBox() != nullptr; }));
    auto* browser = findFileChooserBox();
    chooseInFileBrowser(*browser, c.typedWithExtension ? existing : userFolder().getChildFile("MyBank"));

    if (c.typedWithExtension)
    {
        // JUCE's own overwrite alert. When it is cancelled, the browser stays open and has to be
        // cancelled as well.
        ASSERT_TRUE(runMessagesUntil([] { return findAlertWindow() != nullptr; }));
        auto* alert = findAlertWindow();
        EXPECT_EQ(alert->getName(), "File already exists");
        auto* button = findTextButton(*alert, c.agree ? "Overwrite" : "Cancel");
        ASSERT_NE(button, nullptr);
        button->triggerClick();
        if (! c.agree)
        {
            ASSERT_TRUE(runMessagesUntil([] { return findAlertWindow() == nullptr; }));
            ASSERT_NE(findFileChooserBox(), nullptr);
            cancelFileBrowser(*findFileChooserBox());
        }
    }
    else
    {
        // Without the extension the browser sees no clash, so the menu asks in its own box and
        // names the full path of the file that would be replaced.
        ASSERT_TRUE(runMessagesUntil([this] { return editor->messageBox.isAskingQuestion(); }));
        EXPECT_EQ(editor->messageBox.lblTitle.getText(), "File already exists");
        EXPECT_TRUE(editor->messageBox.lblMessage.getText().contains(existing.getFullPathName()));
        finishFades(editor->messageBox.animator);
        saveScreenshot(paintComponent(*editor), "InnerDialog_file_exists");
        clickBoxButton(c.agree);
    }
    // Waits until the menu has finished and the browser is gone, then until no modal is left,
    // before checking results.
    ASSERT_TRUE(runMessagesUntil([this] { return ! menu().isChoosingFile() && findFileChooserBox() == nullptr; }));
    runMessagesUntil([] { return juce::Component::getNumCurrentlyModalComponents() == 0; });
    runMessagesFor(20);

    if (c.agree)
    {
        EXPECT_EQ(existing.getSize(), (juce::int64) kBankBytes);
        EXPECT_TRUE(boxShows("Export Bank", "Program Bank exported successfully."));
    }
    else
    {
        EXPECT_EQ(existing.loadFileAsString(), "an older bank");
        EXPECT_FALSE(editor->messageBox.isVisible());
    }
    // In every case the extensionless name was never written, and the folder holds only the one
    // bank file.
    EXPECT_FALSE(userFolder().getChildFile("MyBank").exists());
    EXPECT_EQ(userFolder().getNumberOfChildFiles(juce::File::findFiles), 1);
}

INSTANTIATE_TEST_SUITE_P(Names, ExportOverAFile,
                         ::testing::Values(OverwriteCase { "WithExtensionReplaced", true, true },
                                           OverwriteCase { "WithExtensionKept", true, false },
                                           OverwriteCase { "WithoutExtensionReplaced", false, true },
                                           OverwriteCase { "WithoutExtensionKept", false, false }),
                         [](const auto& info) { return std::string(info.param.what); });

// One file entry run on a name typed in the user folder. A null writtenAs skips the file check,
// and a null title expects no box at all.
struct FileEntryCase
{
    const char* what;
    int id;
    const char* typedName; // in the user folder
    const char* writtenAs; // the file that exists afterwards, or null
    const char* title;     // the notice shown, or null for none
    const char* message;
    const char* label; // what the label shows afterwards
};

class FileEntries : public ProgramBankMenuTest, public ::testing::WithParamInterface<FileEntryCase>
{
};

// Each file entry with the results the user sees. The user folder holds a
// program file of program 3 ("Just springs"), a bank whose program 0 is
// "Other bank" and two files that are neither.
TEST_P(FileEntries, ShowTheirResults)
{
    const auto& c = GetParam();
    ASSERT_TRUE(userFolder().createDirectory());
    processor->setCurrentProgram(3);
    // The program file is made from program 3. The bank file is written while program 0 is
    // renamed, and the name is then put back in memory so an import can be seen by its label.
    ASSERT_TRUE(processor->exportProgramFile(userFolder().getChildFile("Springs.ZelvinoProgram").getFullPathName()));
    processor->changeProgramName(0, "Other bank");
    ASSERT_TRUE(processor->saveBank(userFolder().getChildFile("Other.ZelvinoBank").getFullPathName()));
    processor->changeProgramName(0, "Zelvinomk2 Tape Echo");
    ASSERT_TRUE(userFolder().getChildFile("Broken.ZelvinoProgram").replaceWithText("no program"));
    ASSERT_TRUE(userFolder().getChildFile("Broken.ZelvinoBank").replaceWithText("no bank"));
    // Program 1 is made current and the label refreshed, so entries that load nothing must leave
    // this label as it is.
    processor->setCurrentProgram(1);
    editor->names.refreshProgramName({});

    runWithFile(c.id, userFolder().getChildFile(c.typedName));

    if (c.title != nullptr)
        EXPECT_TRUE(boxShows(c.title, c.message)) << editor->messageBox.lblMessage.getText();
    else
        EXPECT_FALSE(editor->messageBox.isVisible());
    // Export Program adds the extension to "Gamma". An extension typed in other letter case is
    // kept as typed, with no second one added.
    if (c.writtenAs != nullptr)
    {
        EXPECT_TRUE(userFolder().getChildFile(c.writtenAs).existsAsFile());
    }
    EXPECT_EQ(shownName(), c.label);
    // The last folder follows the chosen file even when the import fails.
    EXPECT_EQ(menu().getLastFolder(), userFolder());
}

INSTANTIATE_TEST_SUITE_P(
    Entries, FileEntries,
    ::testing::Values(
        FileEntryCase { "ImportProgram", Menu::importProgram, "Springs.ZelvinoProgram", nullptr, nullptr, nullptr,
                        "Just springs" },
        FileEntryCase { "ImportProgramNotAProgram", Menu::importProgram, "Broken.ZelvinoProgram", nullptr,
                        "Import Program", "This was not a valid Program file.", "EchoGamma" },
        FileEntryCase { "ImportBank", Menu::importBank, "Other.ZelvinoBank", nullptr, nullptr, nullptr, "Other bank" },
        FileEntryCase { "ImportBankNotABank", Menu::importBank, "Broken.ZelvinoBank", nullptr, "Import Bank",
                        "This was not a valid Program Bank file.", "EchoGamma" },
        FileEntryCase { "ExportProgram", Menu::exportProgram, "Gamma", "Gamma.ZelvinoProgram", "Export Program",
                        "Program exported successfully.", "EchoGamma" },
        FileEntryCase { "ExportBankExtensionInOtherLetterCase", Menu::exportBank, "lower.zelvinobank",
                        "lower.zelvinobank", "Export Bank", "Program Bank exported successfully.", "EchoGamma" }),
    [](const auto& info) { return std::string(info.param.what); });

// Every chooser starts in the folder of the last file chosen, or in the
// documents folder before any; a program export suggests the label's text as
// a legal, visible file name.
TEST_F(ProgramBankMenuTest, ChoosersStartInTheLastFolderWithALegalSuggestion)
{
    // Opens the entry's chooser and returns what its browser holds as selected. The comparisons
    // below expect the bare folder for an import, or the folder with a suggested file name for an
    // export. It then cancels the chooser and waits until the menu is no longer choosing.
    const auto startedIn = [this](int id) {
        menu().handleProgramMenuResult(id);
        EXPECT_TRUE(runMessagesUntil([] { return findFileChooserBox() != nullptr; }));
        auto* box = findFileChooserBox();
        auto* browser = box != nullptr ? findFileBrowser(*box) : nullptr;
        const auto suggested = browser != nullptr ? browser->getSelectedFile(0) : juce::File();
        if (box != nullptr)
            cancelFileBrowser(*box);
        EXPECT_TRUE(runMessagesUntil([this] { return ! menu().isChoosingFile(); }));
        return suggested;
    };

    // The start folder given for an empty last folder, which the first chooser must use.
    const auto documents = programFileStartFolder({});
    EXPECT_EQ(startedIn(Menu::importBank), documents);

    ASSERT_TRUE(userFolder().createDirectory());
    // The bank export to "Saved" sets the last folder; clicking true dismisses the success notice.
    runWithFile(Menu::exportBank, userFolder().getChildFile("Saved"));
    clickBoxButton(true);
    EXPECT_EQ(menu().getLastFolder(), userFolder());

    EXPECT_EQ(startedIn(Menu::importProgram), userFolder()); // a cancelled chooser keeps the folder
    EXPECT_EQ(startedIn(Menu::exportBank), userFolder());

    // Each label paired with the suggestion it must give. Slash and colon are dropped, so "A/B:
    // Echo" gives "AB Echo". An empty label or ".." falls back to "Program". A leading dot is
    // removed so the file is not hidden.
    const struct
    {
        const char* label;
        const char* suggested;
    } names[] = {
        { "A/B: Echo", "AB Echo.ZelvinoProgram" },
        { "", "Program.ZelvinoProgram" },
        { "..", "Program.ZelvinoProgram" },
        { ".hidden", "hidden.ZelvinoProgram" },
    };
    for (const auto& n : names)
    {
        editor->programName.setText(n.label, juce::dontSendNotification);
        EXPECT_EQ(startedIn(Menu::exportProgram), userFolder().getChildFile(n.suggested)) << n.label;
    }

    menu().handleProgramMenuResult(Menu::exportProgram);
    ASSERT_TRUE(runMessagesUntil([] { return findFileChooserBox() != nullptr; }));
    // Gives the browser time to list the folder before its picture is taken.
    runMessagesFor(200);
    saveScreenshot(paintComponent(*findFileChooserBox()), "ExportProgramFileChooser");
    cancelFileBrowser(*findFileChooserBox());
}

TEST_F(ProgramBankMenuTest, ClosingTheEditorClosesAnOpenFileChooser)
{
    // Destroying the editor with the export chooser open must close the browser and leave the data
    // folder exactly as it was.
    const auto before = folderContents(dataFolder.get());
    menu().handleProgramMenuResult(Menu::exportBank);
    ASSERT_TRUE(runMessagesUntil([] { return findFileChooserBox() != nullptr; }));
    editor.reset();
    ASSERT_TRUE(runMessagesUntil([] { return findFileChooserBox() == nullptr; }));
    runMessagesFor(50);
    EXPECT_EQ(folderContents(dataFolder.get()), before);
}
} // namespace
