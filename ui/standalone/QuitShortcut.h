// Ctrl+Q asks the application to quit, from any of the program's windows:
// the main window and every window that takes the keyboard focus later (a
// box, a file chooser, the audio settings), each of which would otherwise
// keep the key to itself.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <vector>

class QuitShortcut : public juce::KeyListener, private juce::FocusChangeListener
{
public:
    explicit QuitShortcut(std::function<void()> onQuit);
    ~QuitShortcut() override;

    // Listens to the keys of this top-level window.
    void watch(juce::Component& window);

    bool keyPressed(const juce::KeyPress& key, juce::Component* origin) override;

    static bool isQuitKey(const juce::KeyPress& key);

private:
    void globalFocusChanged(juce::Component* focused) override;

    std::function<void()> quit;
    std::vector<juce::Component::SafePointer<juce::Component>> watched;

    JUCE_DECLARE_NON_COPYABLE(QuitShortcut)
};
