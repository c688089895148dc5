// Runs the GUI tests on JUCE's message thread: the thread that initialises
// JUCE becomes the message thread, and every test runs on it.
#include "XlibSetup.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);

    // Listing the tests (CTest's discovery after the build) runs none of
    // them, so it needs neither JUCE nor a display.
    if (GTEST_FLAG_GET(list_tests))
        return RUN_ALL_TESTS();

    prepareXlibForJuce();
    juce::ScopedJuceInitialiser_GUI juceGui;
    return RUN_ALL_TESTS();
}
