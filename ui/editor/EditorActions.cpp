// What the panel's buttons, the program-name label and the About hot spots
// do. HOOKS: each action is one function here, empty until the menus, the
// program functions and the overlays that it drives join the editor.
#include "PluginEditor.h"

#include "tools/artwork/Layout.h"

namespace L = art::layout;

void Zelvino_mk2AudioProcessorEditor::mouseDown(const juce::MouseEvent& e)
{
    if (e.eventComponent == &programName)
        programNameMouseDown(e);
    else if (e.eventComponent == &writeButton)
        writeButtonMouseDown(e);

    // The position is relative to the clicked component, so only clicks on
    // the editor's own surface can fall into the hot spots.
    const int x = int(e.position.x);
    const int y = int(e.position.y);
    if (L::logoArea.contains(x, y))
        showAbout();
    if (L::makerPlate.contains(x, y))
        showAbout();
}

// HOOK: previous (false) or next (true) program, no wrap-around.
void Zelvino_mk2AudioProcessorEditor::stepProgram(bool /*next*/)
{
}

// HOOK: the program and bank menu of the file button.
void Zelvino_mk2AudioProcessorEditor::showProgramMenu()
{
}

// HOOK: the help menu of the help button.
void Zelvino_mk2AudioProcessorEditor::showHelpMenu()
{
}

// HOOK: shows or hides the edit panel with a fade.
void Zelvino_mk2AudioProcessorEditor::toggleEditPanel()
{
}

// HOOK: shows or hides the settings panel with a fade; on closing, the
// tooltip window follows the "Show Tool Tips" setting.
void Zelvino_mk2AudioProcessorEditor::toggleSettingsPanel()
{
}

// HOOK: left button, the program list; right button, the inline rename.
void Zelvino_mk2AudioProcessorEditor::programNameMouseDown(const juce::MouseEvent& /*e*/)
{
}

// HOOK: left button, store into the current slot; right button, into a slot
// chosen in the slot chooser.
void Zelvino_mk2AudioProcessorEditor::writeButtonMouseDown(const juce::MouseEvent& /*e*/)
{
}

// HOOK: shows the About screen.
void Zelvino_mk2AudioProcessorEditor::showAbout()
{
}

// HOOK: the edit panel's refresh from the parameters while it is visible.
void Zelvino_mk2AudioProcessorEditor::refreshEditPanel()
{
}

// HOOK: whether the update check has left a notice to show (and the editor
// can show it now).
bool Zelvino_mk2AudioProcessorEditor::isUpdateNoticePending()
{
    return false;
}

// HOOK: shows the update notice in the message box.
void Zelvino_mk2AudioProcessorEditor::showUpdateResult()
{
}
