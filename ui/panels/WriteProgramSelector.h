// The overlay in which the user picks the bank slot that the store button
// writes into: a heading, a list of the bank's programs and the buttons
// CANCEL and WRITE. Its owner fills the list; the chooser shows itself
// modally and hands the choice to a callback. It takes the keyboard while it
// runs: the arrows step through the list, Return presses WRITE and Escape
// CANCEL.
#pragma once

#include "ui/editor/MenuLookAndFeel.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

class WriteProgramSelector : public juce::Component, public juce::Button::Listener
{
public:
    WriteProgramSelector();
    ~WriteProgramSelector() override;

    // Resets result to -1, fades in, comes to the front and becomes modal.
    // onClosed is called once, from the message loop, when the chooser closes
    // by any route: with the slot of the selected item (its id - 1) after
    // WRITE, with -1 after CANCEL, with nothing selected, or when the chooser
    // was hidden or deleted. The chooser is hidden by then. Does nothing but
    // call onClosed with -1 (later) while the chooser is already running.
    void run(std::function<void(int slot)> onClosed);

    bool isRunning() const;

    void buttonClicked(juce::Button* button) override;
    bool keyPressed(const juce::KeyPress& key) override;
    void paint(juce::Graphics& g) override;

    juce::Label lblTitle;
    juce::ComboBox cmbProgram;
    juce::TextButton cancelButton;
    juce::TextButton writeSlotButton;
    juce::ComponentAnimator animator;
    // The chosen slot 0..127, or -1 for none.
    int result = -1;

private:
    class RunEnd;

    MenuWindowLookAndFeel lookAndFeel; // the list's look; its menu leaves no picture behind
    // The run that is open, so that the end of an old run never touches a
    // later one.
    int currentRun = 0;
    int lastRun = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(WriteProgramSelector)
};
