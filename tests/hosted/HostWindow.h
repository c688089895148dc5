// A host's side of a plug-in's editor: the window that holds the editor on
// the desktop; and, for the hosted tests, the host's message loop and what
// the screen shows of a window.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

// A top-level component on the desktop holding a plug-in's editor, deleted
// before the editor. It notes when it has painted.
class HostWindow : public juce::Component
{
public:
    // By default low on the screen, away from the windows of the other
    // display tests.
    explicit HostWindow(juce::Component& editor, juce::Point<int> topLeft = { 200, 560 })
    {
        setBounds(topLeft.x, topLeft.y, editor.getWidth(), editor.getHeight());
        addAndMakeVisible(editor);
        setVisible(true);
        addToDesktop(0);
    }

    ~HostWindow() override { removeFromDesktop(); }

    void paintOverChildren(juce::Graphics&) override { painted = true; }

    bool painted = false;
};

// For the hosted tests alone: HostWindow.cpp needs JUCE's modal loops.

// Runs the host's message loop for the given time.
void pumpMessages(int milliseconds);

// Lets the host run until the condition holds, for at most 20 s, looking at
// the condition every 20 ms; returns whether it holds.
bool pumpUntil(const std::function<bool()>& condition);

// What the X server shows of a window (a component's own window, or any
// window by its id), child windows included; null when it cannot be read.
juce::Image pictureOf(juce::Component& window);
juce::Image pictureOf(unsigned long windowId, int width, int height);

// Writes the picture as <name>.png into the build tree's screenshot folder.
void saveScreenshot(const juce::Image& picture, const juce::String& name);
