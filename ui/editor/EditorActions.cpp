// What the panel's buttons, the program-name label and the About hot spots
// do. Each action is one function here that hands the work to the part that
// does it: the program name and store, the program and bank menu, the help
// menu, the About screen. HOOKS: the panels' toggles and refresh stay empty
// until the panels join the editor.
#include "PluginEditor.h"

#include "tools/artwork/Layout.h"

namespace L = art::layout;

void Zelvino_mk2AudioProcessorEditor::mouseDown(const juce::MouseEvent& e)
{
    // The label and the write button act at the press.
    names.mouseDown(e);

    // The position is relative to the clicked component, so only clicks on
    // the editor's own surface can fall into the hot spots.
    const int x = int(e.position.x);
    const int y = int(e.position.y);
    if (L::logoArea.contains(x, y))
        showAbout();
    if (L::makerPlate.contains(x, y))
        showAbout();
}

// Previous (false) or next (true) program, no wrap-around.
void Zelvino_mk2AudioProcessorEditor::stepProgram(bool next)
{
    names.stepProgram(next);
}

void Zelvino_mk2AudioProcessorEditor::showProgramMenu()
{
    programMenu.showProgramMenu();
}

void Zelvino_mk2AudioProcessorEditor::showHelpMenu()
{
    helpMenu.showHelpMenu();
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

void Zelvino_mk2AudioProcessorEditor::showAbout()
{
    aboutScreen.showAbout();
}

// HOOK: the edit panel's refresh from the parameters while it is visible.
void Zelvino_mk2AudioProcessorEditor::refreshEditPanel()
{
}

// Whether the daily check has found a newer version and nothing modal is
// open; otherwise the notice waits for a later chance.
bool Zelvino_mk2AudioProcessorEditor::isUpdateNoticePending()
{
    return helpMenu.isUpdateNoticePending();
}

// Takes the pending result of an update check and shows its notice.
void Zelvino_mk2AudioProcessorEditor::showUpdateResult()
{
    helpMenu.showUpdateResult();
}
