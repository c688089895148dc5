// The look of the editor's popup menus: JUCE's V4 look with a near-black
// background and a grey highlight light enough for the row under the mouse to
// stand out (at least 3:1), with its white text still reading on it; the
// look's own highlight is nearly as dark as the background. An asynchronous
// menu holds a shared copy in its callback, so the look lives exactly as long
// as the menu.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

inline std::shared_ptr<juce::LookAndFeel_V4> makeMenuLookAndFeel()
{
    auto lookAndFeel = std::make_shared<juce::LookAndFeel_V4>();
    lookAndFeel->setColour(juce::PopupMenu::backgroundColourId, juce::Colour(0xf0101010));
    lookAndFeel->setColour(juce::PopupMenu::highlightedBackgroundColourId, juce::Colour(0xf0787878));
    return lookAndFeel;
}
