// What the tests of the message box, the slot chooser, the program name and
// store, and the program and bank menu share: the message loop run by hand,
// a stand-in for the editor with the members these parts use, callbacks that
// record what they hear, a data folder that cannot be written, and ways to
// find and drive JUCE's own windows (file browser, alerts, menus).
#pragma once

#include "MessageLoop.h"
#include "TempFolder.h"
#include "core/PluginProcessor.h"
#include "support/FindComponent.h"
#include "support/SyntheticMouse.h"
#include "ui/editor/ProgramBankMenu.h"
#include "ui/editor/ProgramNameAndStore.h"
#include "ui/panels/InnerDialog.h"
#include "ui/panels/WriteProgramSelector.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

// Ends fades at once, so that screenshots show the finished state.
void finishFades(juce::ComponentAnimator& animator);

// A completion callback that records each result and its own deletion.
struct CallbackRecord
{
    std::vector<int> results;
    bool deleted = false;
};

class RecordingCallback : public juce::ModalComponentManager::Callback
{
public:
    explicit RecordingCallback(std::shared_ptr<CallbackRecord> recordToFill) : record(std::move(recordToFill)) {}
    ~RecordingCallback() override { record->deleted = true; }
    void modalStateFinished(int result) override { record->results.push_back(result); }

private:
    std::shared_ptr<CallbackRecord> record;
};

// An opaque component of the edit panel's size and place, as the edit and
// settings panels are when open.
class OpaquePanel : public juce::Component
{
public:
    OpaquePanel();
    void paint(juce::Graphics& g) override;
};

// The editor's members that these parts use, laid out as the editor lays
// them out: the message box (bottom-most), the step, write and file buttons,
// the program-name label, the slot chooser and a panel above them all.
class EditorStandIn : public juce::Component
{
public:
    explicit EditorStandIn(Zelvino_mk2AudioProcessor& processor);
    ~EditorStandIn() override;

    void mouseDown(const juce::MouseEvent& event) override;
    void paint(juce::Graphics& g) override;

    InnerDialog messageBox;
    juce::TextButton prevButton { "prev" };
    juce::TextButton nextButton { "next" };
    juce::TextButton writeButton { "write" };
    juce::TextButton fileButton { "file" };
    juce::Label programName;
    WriteProgramSelector writeSlotSelector;
    OpaquePanel editPanel;
    // Declared after everything they refer to, so they go first.
    ProgramNameAndStore names;
    ProgramBankMenu menu;
};

// A processor in a fresh data folder, and the stand-in editor on screen.
class ProgramUiTest : public ::testing::Test
{
protected:
    ProgramUiTest();
    ~ProgramUiTest() override;

    juce::File bankFile() const { return juce::File(processor->getBankFile()); }
    juce::MemoryBlock bankBytesOnDisk() const;
    // The label's text and the message box's texts and buttons as shown.
    juce::String shownName() const { return editor->programName.getText(); }
    bool boxShows(const juce::String& title, const juce::String& message) const;
    void clickBoxButton(bool ok);

    TempFolder dataFolder;
    std::unique_ptr<Zelvino_mk2AudioProcessor> processor;
    TestWindow window { { 0, 0, 1024, 447 } };
    std::unique_ptr<EditorStandIn> editor;
};

// The data folder cannot be written while this exists: its permissions are
// taken away and, for a process that runs as root (which permissions do not
// stop), this thread's file accesses are checked as an unprivileged user.
class ReadOnlyFolder
{
public:
    explicit ReadOnlyFolder(const juce::File& folder);
    ~ReadOnlyFolder();

    // Whether a file can really not be made in the folder now.
    bool holds() const;

private:
    juce::File folder;
    bool changedFileUser = false;
};

// The names and bytes of every file in a folder, to see that nothing changed.
std::vector<std::pair<juce::String, juce::MemoryBlock>> folderContents(const juce::File& folder);

// JUCE's own windows on the desktop.
juce::FileChooserDialogBox* findFileChooserBox();
juce::AlertWindow* findAlertWindow();
juce::Component* findMenuWindow();
juce::FileBrowserComponent* findFileBrowser(juce::Component& root);

// In the open file browser: types the file's full path as its name and
// presses the action button ("Open" or "Save").
void chooseInFileBrowser(juce::FileChooserDialogBox& box, const juce::File& file);
void cancelFileBrowser(juce::FileChooserDialogBox& box);
