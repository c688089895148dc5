#include "ProgramBankMenu.h"

#include "ProgramFileNames.h"
#include "ProgramMessages.h"
#include "ProgramNameAndStore.h"
#include "RepaintBehindWhenClosed.h"
#include "core/ProgramFiles.h"
#include "ui/panels/InnerDialog.h"

namespace
{
const juce::Colour kPlainText(0xfff0f0f0);
const juce::Colour kGreenText(0xff11ee00);
const juce::Colour kRedText(0xffee1100);

juce::String nameOf(const ProgramRecord& record)
{
    return textFieldToString(record.name);
}
} // namespace

ProgramBankMenu::ProgramBankMenu(Zelvino_mk2AudioProcessor& processorToUse, juce::Component& ownerToWatch,
                                 InnerDialog& box, ProgramNameAndStore& name)
    : processor(processorToUse), owner(ownerToWatch), messageBox(box), programName(name)
{
}

// An open file chooser closes with its owner, answering nothing.
ProgramBankMenu::~ProgramBankMenu() = default;

juce::PopupMenu ProgramBankMenu::buildProgramMenu()
{
    juce::PopupMenu menu;
    menu.addSectionHeader("PROGRAM FILES");
    menu.addColouredItem(importProgram, "Import Program", kPlainText);
    menu.addColouredItem(exportProgram, "Export Program", kPlainText);
    menu.addSeparator();
    menu.addSectionHeader("BANK FILES");
    menu.addColouredItem(importBank, "Import Bank", kPlainText);
    menu.addColouredItem(exportBank, "Export Bank", kPlainText);
    menu.addSeparator();
    menu.addSectionHeader("PROGRAM FUNCTIONS");
    menu.addColouredItem(undoEditing, "UNDO Editing", kGreenText);
    menu.addColouredItem(resetProgram, "Reset Program", kRedText);
    menu.addColouredItem(copyToClipboard, "Copy to clipboard", kPlainText);
    // Enabled even while the clipboard is empty; pasting then does nothing.
    menu.addColouredItem(pasteFromClipboard, "Paste from clipboard", kPlainText);
    menu.addSeparator();
    menu.addSectionHeader("BANK FUNCTIONS");
    menu.addColouredItem(resetWholeBank, "Reset Whole Bank", kRedText);
    menu.addColouredItem(reloadFactoryBank, "Reload Factory Bank", kPlainText);
    return menu;
}

void ProgramBankMenu::showProgramMenu()
{
    openMenu.show(
        buildProgramMenu(), juce::PopupMenu::Options().withDeletionCheck(owner),
        [weak = juce::WeakReference<ProgramBankMenu>(this)](int id) {
            if (auto* self = weak.get())
                self->handleProgramMenuResult(id);
        },
        &owner);
}

void ProgramBankMenu::handleProgramMenuResult(int id)
{
    // Every callback below runs only while this object lives: fileChosen and
    // the questions check the weak reference before they call back.
    switch (id)
    {
    case importProgram:
        chooseProgramFile(true, true, [this](const juce::String& path) { importProgramFrom(path); });
        break;
    case exportProgram:
        chooseProgramFile(false, true, [this](const juce::String& path) { exportProgramTo(path); });
        break;
    case importBank: chooseProgramFile(true, false, [this](const juce::String& path) { importBankFrom(path); }); break;
    case exportBank: chooseProgramFile(false, false, [this](const juce::String& path) { exportBankTo(path); }); break;
    case undoEditing:
        // Back to the record applied last; the label stays.
        processor.applyProgram(processor.getCurrentProgramRecord());
        break;
    case resetProgram:
        ask("Reset Program?", "Are you sure you want to reset this Program to its default value?",
            [this] { confirmResetProgram(); });
        break;
    case copyToClipboard: processor.copyProgramToClipboard(); break;
    case pasteFromClipboard: pasteProgram(); break;
    case resetWholeBank:
        ask("Reset Bank?", "Are you sure you want to reset the whole Bank?", [this] { confirmResetBank(); });
        break;
    case reloadFactoryBank:
        ask("Reload Factory Bank?", "Are you sure you want to reload the Factory Bank?",
            [this] { confirmReloadFactoryBank(); });
        break;
    default: break;
    }
}

void ProgramBankMenu::chooseProgramFile(bool open, bool program, std::function<void(const juce::String& path)> onChosen)
{
    if (choosingFile)
        return;

    auto start = programFileStartFolder(lastFolder);
    if (! open && program)
        start = suggestedProgramExportFile(start, programName.getShownName());

    // JUCE's own file browser window, not the system's dialog.
    fileChooser = std::make_unique<juce::FileChooser>(programFileChooserTitle(open, program), start,
                                                      "*" + programFileExtension(program), false, false, nullptr);
    const int flags = (open ? juce::FileBrowserComponent::openMode : juce::FileBrowserComponent::saveMode)
                      | juce::FileBrowserComponent::canSelectFiles | juce::FileBrowserComponent::warnAboutOverwriting;
    choosingFile = true;
    const auto* modalBefore = juce::Component::getCurrentlyModalComponent();
    fileChooser->launchAsync(flags, [weak = juce::WeakReference<ProgramBankMenu>(this), open, program,
                                     onChosen = std::move(onChosen)](const juce::FileChooser& chooser) {
        if (auto* self = weak.get())
        {
            self->choosingFile = false;
            self->fileChosen(open, program, chooser.getResult(), onChosen);
        }
    });
    // JUCE's own browser is a window that becomes modal as it opens.
    if (auto* window = juce::Component::getCurrentlyModalComponent(); window != modalBefore)
        repaintBehindWhenClosed(*window);
}

// JUCE's browser asks before replacing the file as chosen; a file that only
// exists under the name with the extension added is asked about here.
void ProgramBankMenu::fileChosen(bool open, bool program, const juce::File& chosen,
                                 const std::function<void(const juce::String&)>& onChosen)
{
    if (chosen == juce::File())
        return;

    const auto file = withProgramFileExtension(chosen, program);
    lastFolder = file.getParentDirectory();
    const auto path = file.getFullPathName();

    if (! open && file != chosen && file.exists())
    {
        ask("File already exists",
            "There's already a file called: " + path + "\n\nAre you sure you want to overwrite it?",
            [onChosen, path] { onChosen(path); });
        return;
    }
    onChosen(path);
}

void ProgramBankMenu::ask(const juce::String& title, const juce::String& message, std::function<void()> onYes)
{
    messageBox.showMessage(
        title, message, "YES", "NO",
        juce::ModalCallbackFunction::create([weak = juce::WeakReference<ProgramBankMenu>(this), onYes](int result) {
            if (result != 0 && weak != nullptr)
                onYes();
        }));
}

void ProgramBankMenu::notify(const juce::String& title, const juce::String& message)
{
    messageBox.showMessage(title, message, "OK", "CANCEL", nullptr);
}

void ProgramBankMenu::importProgramFrom(const juce::String& path)
{
    if (processor.importProgramFile(path))
        programName.showName(nameOf(processor.getCurrentProgramRecord()));
    else
        notify("Import Program", "This was not a valid Program file.");
}

void ProgramBankMenu::exportProgramTo(const juce::String& path)
{
    if (processor.exportProgramFile(path))
        notify("Export Program", "Program exported successfully.");
    else
        notify("Export Program", programmessages::writeError);
}

void ProgramBankMenu::importBankFrom(const juce::String& path)
{
    if (processor.loadBank(path))
        programName.refreshProgramName({});
    else
        notify("Import Bank", "This was not a valid Program Bank file.");
}

void ProgramBankMenu::exportBankTo(const juce::String& path)
{
    if (processor.saveBank(path))
        notify("Export Bank", "Program Bank exported successfully.");
    else
        notify("Export Bank", programmessages::writeError);
}

// The stored program of the copied slot becomes the edit buffer; the bank
// changes only when the user stores.
void ProgramBankMenu::pasteProgram()
{
    if (processor.pasteProgramFromClipboard())
        programName.refreshProgramName(nameOf(processor.getCurrentProgramRecord()));
}

// The bank slot keeps its stored program until the user stores.
void ProgramBankMenu::confirmResetProgram()
{
    ProgramRecord record;
    processor.makeInitProgram(record, processor.getCurrentProgram());
    processor.applyProgram(record);
    programName.showName(nameOf(processor.getCurrentProgramRecord()));
}

void ProgramBankMenu::confirmResetBank()
{
    showFirstProgramOfNewBank(processor.resetBankToInit(), "Reset Whole Bank");
}

void ProgramBankMenu::confirmReloadFactoryBank()
{
    showFirstProgramOfNewBank(processor.initialiseBank(true), "Reload Factory Bank");
}

// The new program 0 is applied also when program 0 was current. A bank file
// that could not be written is reported: the bank in memory is the new one,
// but the next start would load the old file.
void ProgramBankMenu::showFirstProgramOfNewBank(bool bankFileWritten, const juce::String& title)
{
    processor.reselectProgram(0);
    programName.refreshProgramName({});
    if (! bankFileWritten)
        notify(title, programmessages::writeError);
}
