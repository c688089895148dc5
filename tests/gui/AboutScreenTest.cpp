// The About screen: its size without a parent, the version line, the fade,
// and the clicks that hide it or open the game window from its corner.
#include "support/ComponentSnapshot.h"
#include "support/SyntheticMouse.h"
#include "ui/about/BuildDate.h"
#include "ui/about/XvqAboutScreen.h"
#include "ui/game/GameWindowOwner.h"

#include "MessageLoop.h"

#include <gtest/gtest.h>

namespace
{
// Counts EasterEggWindow components on the desktop, so a test can see how many game windows a
// click opened.
int openGameWindows()
{
    int count = 0;
    auto& desktop = juce::Desktop::getInstance();
    for (int i = 0; i < desktop.getNumComponents(); ++i)
        count += dynamic_cast<EasterEggWindow*>(desktop.getComponent(i)) != nullptr ? 1 : 0;
    return count;
}

// A fade is over once the desktop animator no longer animates the component.
bool fadesFinished(juce::Component& c)
{
    return ! juce::Desktop::getInstance().getAnimator().isAnimating(&c);
}

TEST(AboutScreen, WithoutAParentItIsThePanelsSize)
{
    XvqAboutScreen screen;
    // Without a parent the screen takes a fixed 1024 x 447 size. The 710-wide version label is
    // centred: (1024 − 710) / 2 = 157.
    EXPECT_EQ(screen.getBounds(), juce::Rectangle<int>(0, 0, 1024, 447));
    EXPECT_EQ(screen.getVersionLabel().getBounds(), juce::Rectangle<int>(157, 380, 710, 24));
    EXPECT_EQ(screen.getVersionLabel().getText(), "label text");
    EXPECT_EQ(screen.getVersionLabel().getFont().getHeight(), 12.0f);
    EXPECT_FALSE(screen.getVersionLabel().isEditableOnSingleClick());
    EXPECT_FALSE(screen.getVersionLabel().isEditableOnDoubleClick());

    screen.setScreenSize(700, 300);
    // The label stays centred on the given width, (700 − 710) / 2 = −5, so it can start left of
    // the screen's edge.
    EXPECT_EQ(screen.getVersionLabel().getX(), -5);
    screen.setScreenSize(0, 0); // no parent: the panel's size again
    EXPECT_EQ(screen.getBounds(), juce::Rectangle<int>(0, 0, 1024, 447));

    juce::Component parent;
    parent.setSize(800, 600);
    parent.addChildComponent(screen);
    // With a parent, a zero size means the parent's size instead.
    screen.setScreenSize(0, 0);
    EXPECT_EQ(screen.getBounds(), juce::Rectangle<int>(0, 0, 800, 600));
}

TEST(AboutScreen, VersionLineNamesThisBuildsDay)
{
    const auto line = XvqAboutScreen::versionLine();
    EXPECT_EQ(line, "Version: 1.0.2 - build date: " + productBuildDateText());

    // The build's own day: not in the future, and no older than this test program.
    const auto date = productBuildDate();
    // juce::Time counts months from 0, hence month − 1. The time stands at midnight of the build
    // day.
    const juce::Time built(date.year, date.month - 1, date.day, 0, 0);
    EXPECT_LE(built, juce::Time::getCurrentTime());
    const auto testProgramBuilt =
        juce::File::getSpecialLocation(juce::File::currentExecutableFile).getLastModificationTime();
    // The build date has only day precision and stands at midnight. The extra day lets an
    // executable written later on that same day still pass.
    EXPECT_GE(built + juce::RelativeTime::days(1), testProgramBuilt);
    EXPECT_TRUE(productBuildDateText().matchesWildcard("* * 20??", false));
}

class AboutScreenOnScreen : public ::testing::Test
{
protected:
    AboutScreenOnScreen()
    {
        // The window holds the screen at the panel's size, hidden, so each test shows it itself.
        window.place(screen, { 0, 0, 1024, 447 });
        screen.setVisible(false);
    }

    // Closes any game window that a corner click left open, so the next test counts from none.
    ~AboutScreenOnScreen() override { GameWindowOwner::closeGameWindow(); }

    void show()
    {
        screen.showAbout();
        // Waits for the fade-in so each click meets a fully shown screen.
        EXPECT_TRUE(runMessagesUntil([this] { return fadesFinished(screen); }));
        EXPECT_TRUE(screen.isVisible());
        EXPECT_EQ(screen.getAlpha(), 1.0f);
    }

    TestWindow window { { 0, 0, 1024, 447 } };
    XvqAboutScreen screen;
};

TEST_F(AboutScreenOnScreen, ShowsTheVersionLineAndFadesIn)
{
    screen.showAbout();
    EXPECT_TRUE(screen.isVisible());
    // The label's text is already set while the fade is still running.
    EXPECT_LT(screen.getAlpha(), 1.0f); // fading in
    EXPECT_EQ(screen.getVersionLabel().getText(), XvqAboutScreen::versionLine());
    EXPECT_TRUE(runMessagesUntil([this] { return fadesFinished(screen); }));
    EXPECT_EQ(screen.getAlpha(), 1.0f);

    // Shown again while fully shown: no new fade.
    screen.showAbout();
    // An alpha still at 1 and no animation show the second call started no fade.
    EXPECT_EQ(screen.getAlpha(), 1.0f);
    EXPECT_TRUE(fadesFinished(screen));

    const auto picture = paintComponent(screen, juce::Colours::black);
    EXPECT_NE(saveScreenshot(picture, "about-screen"), juce::File());
    // The version line is drawn inside the picture's dark panel.
    int lit = 0;
    // Rows 384..399 and columns 400..623 lie inside the version label (157..866 by 380..403), so
    // bright pixels there come from its text.
    for (int y = 384; y < 400; ++y)
        for (int x = 400; x < 624; ++x)
            lit += picture.getPixelAt(x, y).getBrightness() > 0.5f ? 1 : 0;
    EXPECT_GT(lit, 50);
}

TEST_F(AboutScreenOnScreen, ClicksHideItAndOnlyTheCornerOpensTheGame)
{
    struct Case
    {
        juce::Point<int> at;
        bool opensGame;
    };
    // The corner starts at (1005, 428). The first two points are one pixel outside it on one axis
    // each, (1023, 446) is the panel's last pixel and (500, 100) lies elsewhere. Every one of
    // these clicks must hide the screen.
    for (const Case c : { Case { { 1004, 428 }, false }, Case { { 1005, 427 }, false }, Case { { 500, 100 }, false },
                          Case { { 1005, 428 }, true }, Case { { 1023, 446 }, true } })
    {
        SCOPED_TRACE(c.at.toString());
        // Each case starts with no game window open.
        GameWindowOwner::closeGameWindow();
        show();
        {
            // The synthetic mouse lives only for the click and is gone before the checks.
            SyntheticMouse mouse(window);
            mouse.click(c.at);
        }
        EXPECT_FALSE(screen.isVisible());
        EXPECT_EQ(openGameWindows(), c.opensGame ? 1 : 0);
        EXPECT_EQ(GameWindowOwner::getGameWindow() != nullptr, c.opensGame);
    }
}

TEST_F(AboutScreenOnScreen, TheCornerKeepsOneGameWindow)
{
    // Each click hides the screen, so it is shown again before the next one. Three corner clicks
    // must still leave exactly one game window.
    for (int click = 0; click < 3; ++click)
    {
        show();
        SyntheticMouse mouse(window);
        mouse.click({ 1010, 440 });
    }
    EXPECT_EQ(openGameWindows(), 1);
}

TEST_F(AboutScreenOnScreen, AClickOnTheVersionLineStaysWithTheLabel)
{
    show();
    {
        SyntheticMouse mouse(window);
        // (512, 392) lies inside the version label, which takes the click, so the screen is not
        // hidden.
        mouse.click({ 512, 392 });
    }
    EXPECT_TRUE(screen.isVisible());
}
} // namespace
