// The About screen is built and sized without any display: with no parent it
// takes the panel's size instead of asking for the display's.
#include "ui/about/XvqAboutScreen.h"

#include <gtest/gtest.h>

namespace
{
TEST(AboutScreenWithoutADisplay, IsThePanelsSize)
{
    XvqAboutScreen screen;
    EXPECT_EQ(screen.getBounds(), juce::Rectangle<int>(0, 0, 1024, 447));
    screen.setScreenSize(0, 0);
    EXPECT_EQ(screen.getBounds(), juce::Rectangle<int>(0, 0, 1024, 447));
    EXPECT_EQ(screen.getVersionLabel().getBounds(), juce::Rectangle<int>(157, 380, 710, 24));
}
} // namespace
