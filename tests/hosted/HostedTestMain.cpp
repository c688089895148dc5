// Runs the hosted-plug-in tests on JUCE's message thread, with a temporary
// home folder so that the plug-ins never touch the real user's data folder.
#include <juce_events/juce_events.h>

#include "TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv)
{
    const TempFolder homeFolder("zelvino-hosted-home-");
    const auto& home = homeFolder.get();
    home.getChildFile(".config").createDirectory();
    setenv("HOME", home.getFullPathName().toRawUTF8(), 1);
    setenv("XDG_CONFIG_HOME", home.getChildFile(".config").getFullPathName().toRawUTF8(), 1);

    ::testing::InitGoogleTest(&argc, argv);
    int result = 0;
    {
        const juce::ScopedJuceInitialiser_GUI juceInitialiser;
        result = RUN_ALL_TESTS();
    }
    return result;
}
