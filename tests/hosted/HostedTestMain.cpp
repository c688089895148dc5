// Runs the hosted-plug-in tests on JUCE's message thread, with a temporary
// home folder so that the plug-ins never touch the real user's data folder.
// Before every test the plug-ins' update day file names today, so that no
// instance asks the update service (across midnight too).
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

    struct MarkUpdateCheckDone : ::testing::EmptyTestEventListener
    {
        void OnTestStart(const ::testing::TestInfo&) override
        {
            const auto folder = juce::File::getSpecialLocation(juce::File::userApplicationDataDirectory)
                                    .getChildFile("Velmora")
                                    .getChildFile("Zelvino Mk2");
            folder.createDirectory();
            folder.getChildFile("tmp.bin").replaceWithText(juce::Time::getCurrentTime().toString(true, false));
        }
    };
    ::testing::UnitTest::GetInstance()->listeners().Append(new MarkUpdateCheckDone);
    int result = 0;
    {
        const juce::ScopedJuceInitialiser_GUI juceInitialiser;
        result = RUN_ALL_TESTS();
    }
    return result;
}
