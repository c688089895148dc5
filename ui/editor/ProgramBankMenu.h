// The editor's program and bank menu: import and export of program and bank
// files, "UNDO Editing", program and bank reset, factory-bank reload, copy
// and paste. Results and failures are shown in the editor's message box; the
// resets and the reload ask first.
//
// The editor owns one; everything runs on the message thread. The menu, the
// file chooser and the questions run asynchronously and reach this object
// through a weak reference, so an answer that arrives after the editor has
// gone does nothing.
#pragma once

#include "OpenMenuWindow.h"
#include "core/PluginProcessor.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

class InnerDialog;
class ProgramNameAndStore;

class ProgramBankMenu
{
public:
    enum ItemId {
        importProgram = 1,
        exportProgram = 2,
        importBank = 3,
        exportBank = 4,
        undoEditing = 5,
        resetProgram = 6,
        copyToClipboard = 7,
        pasteFromClipboard = 8,
        resetWholeBank = 9,
        reloadFactoryBank = 10
    };

    // owner: the editor, whose deletion closes an open menu.
    // Everything given is referred to until this object goes: the editor
    // declares it after those members.
    ProgramBankMenu(Zelvino_mk2AudioProcessor& processor, juce::Component& owner, InnerDialog& messageBox,
                    ProgramNameAndStore& programName);
    ~ProgramBankMenu();

    // Opens the menu at the mouse; the chosen entry runs when it closes.
    void showProgramMenu();

    // The menu's four sections and ten entries.
    static juce::PopupMenu buildProgramMenu();

    // Runs the entry of the id; 0 (dismissed) and unknown ids do nothing.
    void handleProgramMenuResult(int id);

    // Opens JUCE's file browser for an import (open) or export of a program
    // or bank file. onChosen receives the full path with the extension
    // ensured; it is not called when the user cancels, nor for an export
    // whose extension had to be added and which would replace an existing
    // file unless the user agrees. Only one chooser at a time.
    void chooseProgramFile(bool open, bool program, std::function<void(const juce::String& path)> onChosen);

    // The folder of the last chosen file; no file when none was chosen yet.
    const juce::File& getLastFolder() const noexcept { return lastFolder; }
    bool isChoosingFile() const noexcept { return choosingFile; }

private:
    void fileChosen(bool open, bool program, const juce::File& chosen,
                    const std::function<void(const juce::String&)>& onChosen);
    void ask(const juce::String& title, const juce::String& message, std::function<void()> onYes);
    void notify(const juce::String& title, const juce::String& message);

    void importProgramFrom(const juce::String& path);
    void exportProgramTo(const juce::String& path);
    void importBankFrom(const juce::String& path);
    void exportBankTo(const juce::String& path);
    void pasteProgram();
    void confirmResetProgram();
    void confirmResetBank();
    void confirmReloadFactoryBank();
    void showFirstProgramOfNewBank(bool bankFileWritten, const juce::String& title);

    Zelvino_mk2AudioProcessor& processor;
    juce::Component& owner;
    InnerDialog& messageBox;
    ProgramNameAndStore& programName;
    std::unique_ptr<juce::FileChooser> fileChooser;
    bool choosingFile = false;
    juce::File lastFolder;
    OpenMenuWindow openMenu; // closed first when this goes

    JUCE_DECLARE_WEAK_REFERENCEABLE(ProgramBankMenu)
    JUCE_DECLARE_NON_COPYABLE(ProgramBankMenu)
};
