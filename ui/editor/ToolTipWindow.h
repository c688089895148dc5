// The editor's tooltip window: the framework's tooltip window in the panel's
// colours, with a switch that follows the "Show Tool Tips" setting. It is a
// desktop window (tips may reach beyond the panel), but gives tips only for
// its own editor's components, so that each editor in a host process shows
// its own tips once and its own switch silences them.
#pragma once

#include "PluginEditor.h"

#include "platform/ForegroundWindow.h"

class Zelvino_mk2AudioProcessorEditor::myToolTipWindow : public juce::TooltipWindow
{
public:
    // 'owner' is the editor: tips come from it and the components inside it.
    explicit myToolTipWindow(juce::Component& owner);
    ~myToolTipWindow() override;

    // The tip of the component under the mouse, or nothing: while tips are
    // switched on, for the owner's components only, while no mouse button is
    // held, while the component offers a tip and is not blocked by a modal
    // component, and while the foreground window belongs to this process (or
    // no window is in the foreground).
    juce::String getTipFor(juce::Component& component) override;

    // Written directly by the owner.
    bool tipsEnabled = true;

private:
    juce::LookAndFeel_V4 tipLookAndFeel;
    juce::Component& owner;
    platform::ForegroundWindow foregroundWindow;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(myToolTipWindow)
};
