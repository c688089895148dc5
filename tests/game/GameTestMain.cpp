// The game's and the About screen's headless tests need JUCE for fonts and
// images, but no display.
#include <juce_gui_basics/juce_gui_basics.h>

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    if (GTEST_FLAG_GET(list_tests))
        return RUN_ALL_TESTS();

    const juce::ScopedJuceInitialiser_GUI juce;
    return RUN_ALL_TESTS();
}
