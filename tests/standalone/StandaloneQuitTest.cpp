// Quitting the standalone program with a box open: its close button, Ctrl+Q
// and the window manager's close each cancel whatever is open (a question,
// the slot chooser, the MIDI-learn alert, a file chooser) and end the
// program cleanly. And the window keeps the panel's size: the window
// manager is told it cannot stretch it.
#include "ProgramWindows.h"
#include "StandaloneProgram.h"

#include "tools/artwork/Layout.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <thread>

#include <sys/wait.h>

namespace L = art::layout;

namespace
{
constexpr int kStartTimeoutMs = 30000;
constexpr int kExitTimeoutMs = 20000;
// The height of the title bar that JUCE draws for its windows; its close
// button is the last button on the right, 1.2 times as wide as high.
constexpr int kTitleBarHeight = 26;

void sleepMs(int ms)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

bool waitUntil(const std::function<bool()>& condition, int timeoutMs)
{
    for (int waited = 0; waited < timeoutMs; waited += 50)
    {
        if (condition())
            return true;
        sleepMs(50);
    }
    return condition();
}

// The program on the display: its main window, where the panel lies in it,
// and real clicks and keys on it.
class StandaloneQuitTest : public ::testing::Test
{
public:
    void SetUp() override
    {
        if (std::getenv("DISPLAY") == nullptr || ! windows.available())
            GTEST_SKIP() << "needs a display with XTEST (run under xvfb-run)";
    }

    // Starts the program and waits until its panel is painted.
    bool start(StandaloneProgram::Sound sound = StandaloneProgram::Sound::nullDevice)
    {
        program = std::make_unique<StandaloneProgram>(sound);
        if (! waitUntil(
                [&] {
                    const auto list = windows.of(program->pid());
                    for (const auto& w : list)
                        if (w.width >= L::panelWidth && w.height >= L::panelHeight)
                        {
                            main = w;
                            return true;
                        }
                    return false;
                },
                kStartTimeoutMs))
        {
            ADD_FAILURE() << "the program's window never showed";
            return false;
        }

        // JUCE's own frame: a border around, the title bar on top, and
        // between it and the panel JUCE's notice that the input is muted.
        border = (main.width - L::panelWidth) / 2;
        aboveThePanel = main.height - L::panelHeight - 2 * border;
        EXPECT_GE(aboveThePanel, kTitleBarHeight);
        EXPECT_TRUE(waitUntil([&] { return isPainted(); }, kStartTimeoutMs)) << "the panel was never painted";
        windows.focus(main.id);
        sleepMs(300);
        return aboveThePanel >= kTitleBarHeight;
    }

    // A point of the panel on the screen.
    int panelX(int x) const { return main.x + border + x; }
    int panelY(int y) const { return main.y + border + aboveThePanel + y; }

    bool isPainted() const
    {
        const auto p = windows.pixels(panelX(0), panelY(0), L::panelWidth, 40);
        for (auto value : p)
            if (value != p.front())
                return true;
        return false;
    }

    // The middle of the panel, where the boxes show.
    std::vector<std::uint32_t> middle() const
    {
        return windows.pixels(panelX(L::panelWidth / 2 - 150), panelY(L::panelHeight / 2 - 20), 300, 40);
    }

    size_t windowCount() const { return windows.of(program->pid()).size(); }

    // Clicks and waits until a menu window shows.
    bool openMenu(int x, int y, unsigned int button)
    {
        const auto before = windowCount();
        windows.click(panelX(x), panelY(y), button);
        const bool opened = waitUntil([&] { return windowCount() > before; }, 10000);
        EXPECT_TRUE(opened) << "no menu opened";
        sleepMs(200);
        return opened;
    }

    // Picks a menu item with the keys and waits until the menu is gone and
    // the box is shown, inside the panel or as a window of its own.
    bool pickAndWaitForBox(const std::vector<const char*>& keys, bool ownWindow)
    {
        const auto before = windowCount();
        const auto middleBefore = middle();
        for (auto* k : keys)
        {
            windows.key(k);
            sleepMs(80);
        }
        const bool shown =
            ownWindow ? waitUntil(
                [&] {
                    const auto list = windows.of(program->pid());
                    return list.size() == before && list.back().width > 250 && list.back().height > 100
                           && list.back().id != main.id;
                },
                10000)
                      : waitUntil([&] { return windowCount() + 1 == before && middle() != middleBefore; }, 10000);
        EXPECT_TRUE(shown) << (ownWindow ? "no window of its own showed" : "no box showed over the panel");
        sleepMs(300);
        return shown;
    }

    void clickCloseButton()
    {
        const int buttonWidth = int(kTitleBarHeight * 1.2);
        windows.click(main.x + main.width - border - buttonWidth / 2, main.y + border + kTitleBarHeight / 2);
    }

    void pressCtrlQ()
    {
        // The newest window has the keyboard, as a window manager gives it.
        const auto list = windows.of(program->pid());
        if (! list.empty())
            windows.focus(list.back().id);
        sleepMs(100);
        windows.key("q", true);
    }

    void expectCleanExit()
    {
        if (! program->waitForExit(kExitTimeoutMs))
        {
            ADD_FAILURE() << "the program kept running";
            return;
        }
        EXPECT_TRUE(WIFEXITED(program->status())) << "status " << program->status();
        EXPECT_EQ(WEXITSTATUS(program->status()), 0);
    }

    ProgramWindows windows;
    std::unique_ptr<StandaloneProgram> program;
    ProgramWindow main {};
    int border = 0;
    int aboveThePanel = 0;
};

enum class Box {
    none,
    question,
    slotChooser,
    learnAlert,
    fileChooser,
};

enum class Close {
    closeButton,
    ctrlQ,
    windowManager,
};

const char* nameOf(Box box)
{
    switch (box)
    {
    case Box::none: return "nothing open";
    case Box::question: return "question";
    case Box::slotChooser: return "slot chooser";
    case Box::learnAlert: return "MIDI-learn alert";
    case Box::fileChooser: return "file chooser";
    }
    return "";
}

const char* nameOf(Close close)
{
    switch (close)
    {
    case Close::closeButton: return "close button";
    case Close::ctrlQ: return "Ctrl+Q";
    case Close::windowManager: return "window manager";
    }
    return "";
}

TEST_F(StandaloneQuitTest, ClosingWithABoxOpenCancelsItAndEndsTheProgram)
{
    const auto& file = L::keyOf("file");
    const auto& write = L::keyOf("write");
    const auto* repeatRate = L::controlOf("rpt_rate");
    ASSERT_NE(repeatRate, nullptr);

    const struct
    {
        Box box;
        Close close;
    } cases[] = {
        { Box::none, Close::closeButton },        { Box::none, Close::ctrlQ },
        { Box::question, Close::closeButton },    { Box::question, Close::ctrlQ },
        { Box::question, Close::windowManager },  { Box::slotChooser, Close::closeButton },
        { Box::slotChooser, Close::ctrlQ },       { Box::learnAlert, Close::closeButton },
        { Box::learnAlert, Close::ctrlQ },        { Box::learnAlert, Close::windowManager },
        { Box::fileChooser, Close::closeButton }, { Box::fileChooser, Close::ctrlQ },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(nameOf(c.box)) + ", " + nameOf(c.close));
        if (! start())
        {
            program.reset();
            continue;
        }

        bool opened = true;
        switch (c.box)
        {
        case Box::none: break;
        case Box::question: // FILE, the last item: "Reload Factory Bank"
            opened = openMenu(file.x + file.width / 2, L::keyY + L::keyHeight / 2, 1)
                     && pickAndWaitForBox({ "Up", "Return" }, false);
            break;
        case Box::slotChooser:
        {
            const auto before = middle();
            windows.click(panelX(write.x + write.width / 2), panelY(L::keyY + L::keyHeight / 2), 3);
            opened = waitUntil([&] { return middle() != before; }, 10000);
            EXPECT_TRUE(opened) << "no slot chooser";
            sleepMs(300);
            break;
        }
        case Box::learnAlert: // the learn menu's first item: "Start MIDI Learn"
            opened = openMenu(repeatRate->x + L::knobSize / 2, repeatRate->y + L::knobSize / 2, 3)
                     && pickAndWaitForBox({ "Down", "Return" }, true);
            break;
        case Box::fileChooser: // FILE, the first item: "Import Program"
            opened = openMenu(file.x + file.width / 2, L::keyY + L::keyHeight / 2, 1)
                     && pickAndWaitForBox({ "Down", "Return" }, true);
            break;
        }
        if (! opened)
        {
            program.reset();
            continue;
        }

        switch (c.close)
        {
        case Close::closeButton: clickCloseButton(); break;
        case Close::ctrlQ: pressCtrlQ(); break;
        case Close::windowManager: windows.sendDeleteWindow(main.id); break;
        }
        expectCleanExit();
        program.reset();
    }
}

TEST_F(StandaloneQuitTest, TheWindowKeepsThePanelsSize)
{
    // Without a device no audio runs, so the panel can stay unpainted for a
    // while (with audio its meter moves).
    ASSERT_TRUE(start(StandaloneProgram::Sound::noDevice));
    const auto expectFixedSize = [this](const char* when) {
        SCOPED_TRACE(when);
        const auto limits = windows.sizeLimitsOf(main.id);
        ASSERT_TRUE(limits.present) << "the window gives the window manager no size limits";
        EXPECT_EQ(limits.minWidth, main.width);
        EXPECT_EQ(limits.maxWidth, main.width);
        EXPECT_EQ(limits.minHeight, main.height);
        EXPECT_EQ(limits.maxHeight, main.height);
    };
    expectFixedSize("at start");

    // JUCE writes the window's size hints anew when it paints after a few
    // quiet seconds: the pointer comes in over the title bar, whose buttons
    // light up, and goes to a knob, whose tip shows.
    windows.click(main.x + main.width / 2, main.y + main.height + 40, 0); // off the window
    sleepMs(3500);
    windows.click(main.x + main.width / 3, main.y + 2, 0);
    sleepMs(500);
    windows.click(panelX(L::modeKnobX + L::modeKnobSize / 2), panelY(L::modeKnobY + L::modeKnobSize / 2), 0);
    sleepMs(2000);
    expectFixedSize("after a paint that followed a quiet while");

    windows.sendDeleteWindow(main.id);
    expectCleanExit();
}
} // namespace
