// PLACEHOLDERS: stand-ins for the editor's overlays and its MIDI-learn menu
// until their own classes join the editor. Each overlay stand-in is an empty,
// hidden component of the overlay's own size, so that the editor's children,
// their order and their places are already those of the finished panel.
// Wiring the real classes in replaces these types and the editor's create*
// functions (PluginEditor.cpp), nothing else.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The sizes that the overlays give themselves.
namespace overlay_size
{
constexpr int editPanelWidth = 1020, editPanelHeight = 324;     // EditPanel
constexpr int settingsPanelWidth = 480, settingsPanelHeight = 240; // ZelvinoSettingsPanel
} // namespace overlay_size

// Stands in for EditPanel and ZelvinoSettingsPanel.
class OverlayPlaceholder : public juce::Component
{
public:
    OverlayPlaceholder(const juce::String& name, int width, int height);
    ~OverlayPlaceholder() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(OverlayPlaceholder)
};

// Stands in for CContextMenu: the mouse listener of every knob and switch,
// which opens the MIDI-learn menu on a right click. Does nothing yet.
class ContextMenuPlaceholder : public juce::MouseListener
{
public:
    ContextMenuPlaceholder();
    ~ContextMenuPlaceholder() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ContextMenuPlaceholder)
};
