#include "ProgramUiSupport.h"
#include "OfflineUpdateCheck.h"

#include <sys/fsuid.h>
#include <sys/stat.h>
#include <unistd.h>

void finishFades(juce::ComponentAnimator& animator)
{
    // Passing true moves each animated component straight to its final place instead of leaving it
    // mid-fade.
    animator.cancelAllAnimations(true);
}

OpaquePanel::OpaquePanel()
{
    setOpaque(true);
    setSize(1024, 355);
}

void OpaquePanel::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colour(0xff2b4a6b));
}

// names and menu are declared last, so every member passed to them here is already constructed;
// menu also takes names.
EditorStandIn::EditorStandIn(Zelvino_mk2AudioProcessor& processor)
    : names(processor, *this, programName, writeButton, messageBox, writeSlotSelector),
      menu(processor, *this, messageBox, names)
{
    setSize(1024, 447);

    messageBox.setLayout(600, 210, 150);
    // Added first and hidden, so the message box stays below every later child.
    addChildComponent(messageBox);
    messageBox.setCentrePosition(getLocalBounds().getCentre());

    const auto place = [this](juce::Component& child, juce::Rectangle<int> bounds) {
        child.setBounds(bounds);
        addAndMakeVisible(child);
    };
    place(prevButton, { 609, 54, 46, 50 });
    place(nextButton, { 655, 54, 46, 50 });
    place(writeButton, { 320, 54, 46, 50 });
    place(fileButton, { 366, 54, 46, 50 });
    prevButton.onClick = [this] { names.stepProgram(false); };
    nextButton.onClick = [this] { names.stepProgram(true); };
    fileButton.onClick = [this] { menu.showProgramMenu(); };
    // Mouse-downs on the write button and the label also reach this component's mouseDown, which
    // passes them on to names.
    writeButton.addMouseListener(this, false);

    programName.setFont(juce::Font(14.0f, juce::Font::bold));
    programName.setColour(juce::Label::textColourId, juce::Colour(0xffabab2a));
    // Neither a single nor a double click starts editing, and losing focus discards any change.
    programName.setEditable(false, false, true);
    programName.addMouseListener(this, false);
    place(programName, { 420, 58, 180, 28 });

    // The chooser is hidden until used and lies above the buttons and label; the edit panel, added
    // last, lies above everything.
    addChildComponent(writeSlotSelector);
    writeSlotSelector.setCentrePosition(getLocalBounds().getCentre());
    editPanel.setTopLeftPosition(0, 92);
    addChildComponent(editPanel);

    names.refreshProgramName({});
}

EditorStandIn::~EditorStandIn()
{
    writeButton.removeMouseListener(this);
    programName.removeMouseListener(this);
}

void EditorStandIn::mouseDown(const juce::MouseEvent& event)
{
    names.mouseDown(event);
}

void EditorStandIn::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colour(0xff404040));
}

// dataFolder is declared before processor, so the folder exists when the processor is built in it.
ProgramUiTest::ProgramUiTest()
    : processor(std::make_unique<Zelvino_mk2AudioProcessor>(dataFolder.get(), offlineUpdateCheck(dataFolder.get()))),
      editor(std::make_unique<EditorStandIn>(*processor))
{
    window.place(*editor, { 0, 0, 1024, 447 });
}

ProgramUiTest::~ProgramUiTest()
{
    // Whatever a test left open closes as cancelled before the next test.
    juce::PopupMenu::dismissAllActiveMenus();
    // The editor is destroyed first. Anything still modal is then cancelled, and the loop runs for
    // up to 5000 ms until nothing is modal, plus 20 ms for late messages.
    editor.reset();
    juce::ModalComponentManager::getInstance()->cancelAllModalComponents();
    runMessagesUntil([] { return juce::Component::getNumCurrentlyModalComponents() == 0; }, 5000);
    runMessagesFor(20);
}

juce::MemoryBlock ProgramUiTest::bankBytesOnDisk() const
{
    juce::MemoryBlock bytes;
    bankFile().loadFileAsData(bytes);
    return bytes;
}

bool ProgramUiTest::boxShows(const juce::String& title, const juce::String& message) const
{
    const auto& box = editor->messageBox;
    return box.isVisible() && box.lblTitle.getText() == title && box.lblMessage.getText() == message;
}

void ProgramUiTest::clickBoxButton(bool ok)
{
    auto& box = editor->messageBox;
    // Calls the box's click handler directly instead of clicking on screen.
    box.buttonClicked(ok ? &box.okButton : &box.cancelButton);
}

ReadOnlyFolder::ReadOnlyFolder(const juce::File& folderToLock) : folder(folderToLock)
{
    ::chmod(folder.getFullPathName().toRawUTF8(), 0555);
    // Mode bits do not stop root, so for root the thread's file user is changed as well.
    if (::geteuid() == 0)
    {
        // setfsuid acts on this thread only and drops the file capabilities
        // that let root write anywhere; the second call reports the result.
        ::setfsuid(65534);
        changedFileUser = (int) ::setfsuid(65534) == 65534;
    }
}

ReadOnlyFolder::~ReadOnlyFolder()
{
    // The file user goes back to root before the chmod, because the mode change is checked against
    // the current file user.
    if (changedFileUser)
        ::setfsuid(0);
    ::chmod(folder.getFullPathName().toRawUTF8(), 0700);
}

bool ReadOnlyFolder::holds() const
{
    // If the probe file can be created, the guard does not hold, and the probe is removed again.
    const auto probe = folder.getChildFile("probe");
    if (probe.create())
    {
        probe.deleteFile();
        return false;
    }
    return true;
}

std::vector<std::pair<juce::String, juce::MemoryBlock>> folderContents(const juce::File& folder)
{
    std::vector<std::pair<juce::String, juce::MemoryBlock>> contents;
    // Hidden files included: a temporary file left behind would be one.
    for (const auto& entry : juce::RangedDirectoryIterator(folder, true, "*", juce::File::findFilesAndDirectories))
    {
        juce::MemoryBlock bytes;
        entry.getFile().loadFileAsData(bytes);
        contents.emplace_back(entry.getFile().getRelativePathFrom(folder), bytes);
    }
    // Sorted by relative path, so two snapshots compare equal whatever order the directory is read
    // in.
    std::sort(contents.begin(), contents.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    return contents;
}

namespace
{
template <typename Type>
Type* findOnDesktop()
{
    auto& desktop = juce::Desktop::getInstance();
    // Walks the desktop from the highest index down and returns the first visible component of the
    // given type, or nullptr.
    for (int i = desktop.getNumComponents(); --i >= 0;)
        if (auto* found = dynamic_cast<Type*>(desktop.getComponent(i)); found != nullptr && found->isVisible())
            return found;
    return nullptr;
}

} // namespace

juce::FileChooserDialogBox* findFileChooserBox()
{
    return findOnDesktop<juce::FileChooserDialogBox>();
}

juce::AlertWindow* findAlertWindow()
{
    return findOnDesktop<juce::AlertWindow>();
}

juce::Component* findMenuWindow()
{
    auto& desktop = juce::Desktop::getInstance();
    // Popup menu windows are matched by their component name rather than by type.
    for (int i = desktop.getNumComponents(); --i >= 0;)
        if (auto* component = desktop.getComponent(i); component->getName() == "menu" && component->isVisible())
            return component;
    return nullptr;
}

juce::FileBrowserComponent* findFileBrowser(juce::Component& root)
{
    return findDescendant<juce::FileBrowserComponent>(root, [](juce::FileBrowserComponent&) { return true; });
}

void chooseInFileBrowser(juce::FileChooserDialogBox& box, const juce::File& file)
{
    auto* browser = findFileBrowser(box);
    ASSERT_NE(browser, nullptr);
    browser->setFileName(file.getFullPathName());
    // The action button is found by its text, which is the browser's action verb.
    auto* action = findTextButton(box, browser->getActionVerb());
    ASSERT_NE(action, nullptr);
    // The browser hears of the typed name from the message loop.
    ASSERT_TRUE(runMessagesUntil([action] { return action->isEnabled(); })) << file.getFullPathName();
    action->triggerClick();
}

void cancelFileBrowser(juce::FileChooserDialogBox& box)
{
    auto* cancel = findTextButton(box, "Cancel");
    ASSERT_NE(cancel, nullptr);
    cancel->triggerClick();
}
