// The look of the editor's popup menus (program list, FILE, HELP and the
// MIDI-learn menus): the row under the mouse must stand out from the
// near-black background (3:1, as WCAG asks of controls), and its text must
// read on it (4.5:1). The background is not opaque: JUCE lays it over white
// where windows cannot be see-through and over the panel where they can, so
// both white and black underneath are checked.
#include "ProcessorFixture.h"
#include "support/ColourContrast.h"
#include "ui/editor/CContextMenu.h"
#include "ui/editor/MenuLookAndFeel.h"

#include <gtest/gtest.h>

namespace
{
void expectAVisibleHighlight(const juce::LookAndFeel& look)
{
    EXPECT_EQ(look.findColour(juce::PopupMenu::backgroundColourId), juce::Colour(0xf0101010));
    for (const auto under : { juce::Colours::white, juce::Colours::black })
    {
        SCOPED_TRACE(under == juce::Colours::white ? "over white" : "over black");
        const auto background = under.overlaidWith(look.findColour(juce::PopupMenu::backgroundColourId));
        const auto highlight = background.overlaidWith(look.findColour(juce::PopupMenu::highlightedBackgroundColourId));
        const auto text = highlight.overlaidWith(look.findColour(juce::PopupMenu::highlightedTextColourId));
        const auto plainText = background.overlaidWith(look.findColour(juce::PopupMenu::textColourId));

        EXPECT_GE(contrastRatio(highlight, background), 3.0) << "the highlighted row does not stand out";
        EXPECT_GE(contrastRatio(text, highlight), 4.5) << "the highlighted row's text does not read";
        EXPECT_GE(contrastRatio(plainText, background), 4.5);
    }
}

class MenuLookTest : public ProcessorTest
{
};

TEST_F(MenuLookTest, TheRowUnderTheMouseStandsOutInEveryMenuOfTheEditor)
{
    {
        SCOPED_TRACE("program list, FILE and HELP menus");
        expectAVisibleHighlight(*makeMenuLookAndFeel());
    }
    {
        SCOPED_TRACE("MIDI-learn menus");
        auto processor = makeProcessor();
        CContextMenu menu(processor.get());
        expectAVisibleHighlight(menu.getMenuLookAndFeel());
    }
}
} // namespace
