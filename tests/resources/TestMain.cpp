// JUCE's image cache and fonts need the framework initialised (and shut down,
// so that its singletons are released before the leak check).
#include <juce_events/juce_events.h>

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    juce::ScopedJuceInitialiser_GUI juceSystem;
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
