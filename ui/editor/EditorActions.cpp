// What the panel's buttons, the program-name label and the About hot spots
// do. HOOKS: each action is one function here, empty until the menus, the
// program functions and the overlays that it drives join the editor.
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
// closes the panel again.
void togglePanel(juce::Component& panel)
{
    auto& animator = juce::Desktop::getInstance().getAnimator();
    if (! panel.isVisible())
    {
        panel.toFront(true);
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

// Called by the refresh while the edit panel is visible.
void Zelvino_mk2AudioProcessorEditor::refreshEditPanel()
{
    editPanel->updateFromParameters();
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
