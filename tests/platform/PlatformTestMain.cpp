// Runs the platform tests on JUCE's message thread (for its timers); no
// display is needed.
#include <juce_events/juce_events.h>

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    if (GTEST_FLAG_GET(list_tests))
        return RUN_ALL_TESTS();

    const juce::ScopedJuceInitialiser_GUI juce;
    return RUN_ALL_TESTS();
}
