// The standalone program's main window: JUCE's standalone window with its
// title bar and Options button, which
// - keeps the panel's size (the window manager is told it cannot stretch it),
// - treats its close button as a request to quit, heard even while a box, a
//   menu or a file chooser blocks the window (JUCE ignores a blocked click),
//   and quits through the application, which cancels whatever is open first.
#pragma once

#include <juce_audio_devices/juce_audio_devices.h>
#include <juce_audio_plugin_client/juce_audio_plugin_client.h>
#include <juce_audio_utils/juce_audio_utils.h>
#include <juce_gui_extra/juce_gui_extra.h>

// JUCE's standalone window needs the modules above before it.
#include <juce_audio_plugin_client/Standalone/juce_StandaloneFilterWindow.h>

class StandaloneWindow : public juce::StandaloneFilterWindow
{
public:
    StandaloneWindow(const juce::String& title, juce::PropertySet* settings);
    ~StandaloneWindow() override;

    // Asks the application to quit, as the system does.
    void closeButtonPressed() override;

    void moved() override;
    void resized() override;
    void paintOverChildren(juce::Graphics& g) override;

private:
    // Hears the presses that a modal box keeps from the close button.
    class BlockedCloseButton : public juce::MouseListener
    {
    public:
        explicit BlockedCloseButton(StandaloneWindow& w) : window(w) {}
        void mouseDown(const juce::MouseEvent& e) override;

    private:
        StandaloneWindow& window;
    };

    BlockedCloseButton blockedCloseButton { *this };
    juce::uint32 lastPaintMs = 0; // 0: not painted yet

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(StandaloneWindow)
};
