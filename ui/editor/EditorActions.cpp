// What the panel's buttons, the program-name label and the About hot spots
// do. Each action is one function here that hands the work to the part that
// does it: the program name and store, the program and bank menu, the help
// menu, the About screen, the edit and settings panels.
#include "PluginEditor.h"

#include "ToolTipWindow.h"

#include "core/GlobalSettings.h"
#include "tools/artwork/Layout.h"

namespace L = art::layout;

namespace
{
constexpr int panelFadeMs = 100;

// Shows a hidden panel in front of every other child, fading in; hides a
// visible one at once while a picture of it fades out in its place. The
// fade-in makes the panel visible at once, so a second click before it ends
// closes the panel again. The keyboard focus stays where it was: the panel's
// controls take no keys.
void togglePanel(juce::Component& panel)
{
    auto& animator = juce::Desktop::getInstance().getAnimator();
    if (! panel.isVisible())
    {
        panel.toFront(false);
        animator.fadeIn(&panel, panelFadeMs);
    }
    else
    {
        animator.fadeOut(&panel, panelFadeMs);
    }
}
} // namespace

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

void Zelvino_mk2AudioProcessorEditor::toggleEditPanel()
{
    togglePanel(*editPanel);
}

// The tooltips follow "Show Tool Tips" only when the panel closes, so they
// stay as they were while the user is in the panel.
void Zelvino_mk2AudioProcessorEditor::toggleSettingsPanel()
{
    if (settingsPanel->isVisible())
        tooltipWindow->tipsEnabled = audioProcessor.getGlobalSetting(kShowToolTips) > 0;
    togglePanel(*settingsPanel);
}

void Zelvino_mk2AudioProcessorEditor::showAbout()
{
    aboutScreen.showAbout();
}

// Called by the refresh while the edit panel is visible.
void Zelvino_mk2AudioProcessorEditor::refreshEditPanel()
{
    editPanel->updateFromParameters();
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
