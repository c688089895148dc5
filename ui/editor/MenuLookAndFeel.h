// The look of the editor's popup menus: JUCE's V4 look with a near-black
// background and a grey highlight light enough for the row under the mouse to
// stand out (at least 3:1), with its white text still reading on it; the
// look's own highlight is nearly as dark as the background. An asynchronous
// menu holds a shared copy in its callback, so the look lives exactly as long
// as the menu.
#pragma once

#include "RepaintBehindWhenClosed.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

// A look whose menu windows, sub-menus included, leave no picture behind
// when they close.
class MenuWindowLookAndFeel : public juce::LookAndFeel_V4
{
public:
    void preparePopupMenuWindow(juce::Component& window) override { repaintBehindWhenClosed(window); }
};

inline std::shared_ptr<juce::LookAndFeel_V4> makeMenuLookAndFeel()
{
    auto lookAndFeel = std::make_shared<MenuWindowLookAndFeel>();
    lookAndFeel->setColour(juce::PopupMenu::backgroundColourId, juce::Colour(0xf0101010));
    lookAndFeel->setColour(juce::PopupMenu::highlightedBackgroundColourId, juce::Colour(0xf0787878));
    return lookAndFeel;
}
