// The look of the editor's popup menus: JUCE's V4 look with a near-black
// background. An asynchronous menu holds a shared copy in its callback, so
// the look lives exactly as long as the menu.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

inline std::shared_ptr<juce::LookAndFeel_V4> makeMenuLookAndFeel()
{
    auto lookAndFeel = std::make_shared<juce::LookAndFeel_V4>();
    lookAndFeel->setColour(juce::PopupMenu::backgroundColourId, juce::Colour(0xf0101010));
    return lookAndFeel;
}
