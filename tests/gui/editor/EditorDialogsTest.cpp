// The editor's buttons, program-name label and hot spots under real clicks:
// each opens its menu or dialog over the panel (pictures of each for people
// to look at), the step buttons step at the press and repeat while held, the
// About screen comes from the help menu and from both hot spots, and closing
// the editor with anything open leaves nothing behind.
#include "EditorWindowFixture.h"

#include "support/ColourContrast.h"
#include "ui/about/XvqAboutScreen.h"

namespace
{
// What a click opened: the number of rows of the open popup menu, 0 for none.
int openMenuRows()
{
    auto* menu = findMenuWindow();
    return menu != nullptr ? menu->getNumChildComponents() : 0;
}

class EditorDialogsTest : public EditorWindowTest
{
public:
    void closeEverything()
    {
        juce::PopupMenu::dismissAllActiveMenus();
        if (access->writeSlotSelector().isRunning())
            access->writeSlotSelector().buttonClicked(&access->writeSlotSelector().cancelButton);
        if (box().isVisible())
            box().buttonClicked(&box().cancelButton);
        access->programName().hideEditor(true);
        access->aboutScreen().setVisible(false);
        waitForNoModal();
        runMessagesFor(20);
    }

    bool onTop(juce::Component& c) const { return editor->getChildren().getLast() == &c; }
};

struct ClickCase
{
    const char* picture;
    std::function<juce::Component&(const EditorTestAccess&)> target;
    juce::ModifierKeys::Flags button;
    std::function<bool(EditorDialogsTest&)> opened;
};

TEST_F(EditorDialogsTest, EachButtonAndTheLabelOpenTheirDialogOverThePanel)
{
    using T = EditorDialogsTest;
    using A = EditorTestAccess;
    constexpr auto left = juce::ModifierKeys::leftButtonModifier;
    constexpr auto right = juce::ModifierKeys::rightButtonModifier;
    const juce::String storedText = "Program <<" + processor->getProgramName(0) + ">> Stored to location n. 0";

    const ClickCase cases[] = {
        { "notice-program-stored", [](const A& a) -> juce::Component& { return a.writeButton(); }, left,
          [storedText](T& t) { return t.boxShows("Program stored.", storedText, "Cool.") && t.onTop(t.box()); } },
        { "slot-chooser", [](const A& a) -> juce::Component& { return a.writeButton(); }, right,
          [](T& t) {
              auto& chooser = t.access->writeSlotSelector();
              return chooser.isRunning() && chooser.isVisible() && t.onTop(chooser)
                     && chooser.cmbProgram.getNumItems() == 128 && chooser.cmbProgram.getSelectedId() == 1;
          } },
        { "program-list", [](const A& a) -> juce::Component& { return a.programName(); }, left,
          [](T&) { return openMenuRows() == 128; } },
        { "inline-rename", [](const A& a) -> juce::Component& { return a.programName(); }, right,
          [](T& t) { return t.access->programName().getCurrentTextEditor() != nullptr; } },
        { "program-menu", [](const A& a) -> juce::Component& { return a.fileButton(); }, left,
          [](T&) { return openMenuRows() == 17; } },
        { "help-menu", [](const A& a) -> juce::Component& { return a.helpButton(); }, left,
          [](T&) { return openMenuRows() == 6; } },
    };

    parameter(kRepeatRate).setValue(0.25f); // so that the store changes the bank
    const auto bankBefore = bankOnDisk();
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.picture);
        {
            SyntheticMouse mouse(window);
            mouse.click(centreOf(c.target(*access)), c.button);
        }
        EXPECT_TRUE(runMessagesUntil([&] { return c.opened(*this); }));
        saveScreenshot(editorWithMenu(), juce::String("editor-dialog-") + c.picture);
        closeEverything();
    }
    // Only the left click on the write button stored, under the shown name.
    EXPECT_NE(bankOnDisk(), bankBefore);
    EXPECT_EQ(processor->getProgramName(0), access->programName().getText());

    // A question over the panel, as the program menu asks it.
    access->programMenu().handleProgramMenuResult(ProgramBankMenu::resetWholeBank);
    EXPECT_TRUE(boxShows("Reset Bank?", "Are you sure you want to reset the whole Bank?", "YES", "NO"));
    EXPECT_TRUE(onTop(box()));
    saveScreenshot(editorWithMenu(), "editor-dialog-question-reset-bank");
    closeEverything();
}

// The row under the mouse in the FILE menu is drawn in a highlight that
// stands out from the rows around it (a luminance contrast of 3:1 or more,
// the menu's picture laid over black as the screen shows it).
TEST_F(EditorDialogsTest, TheRowUnderTheMouseStandsOutInTheFileMenu)
{
    SyntheticMouse mouse(window);
    mouse.click(centreOf(access->fileButton()));
    ASSERT_TRUE(runMessagesUntil([] { return openMenuRows() == 17; }));
    auto* menu = findMenuWindow();
    auto* resetProgram = menu->getChildComponent(10); // headers and separators are rows too
    auto* importProgram = menu->getChildComponent(1);
    const auto rowColour = [menu](juce::Component& row) {
        const auto picture = paintComponent(*menu, juce::Colours::black);
        return picture.getPixelAt(row.getX() + 4, row.getBounds().getCentreY());
    };

    const auto plain = rowColour(*importProgram);
    mouse.moveTo(window.getLocalPoint(nullptr, resetProgram->getScreenBounds().getCentre()));
    ASSERT_TRUE(runMessagesUntil([&] { return rowColour(*resetProgram) != plain; }))
        << "the row under the mouse looks like the others";
    const auto highlighted = rowColour(*resetProgram);
    EXPECT_GE(contrastRatio(highlighted, plain), 3.0) << highlighted.toString() << " on " << plain.toString();
    EXPECT_EQ(rowColour(*importProgram), plain);
    saveScreenshot(editorWithMenu(), "editor-dialog-program-menu-hovered-row");
    closeEverything();
}

// Records what of the editor is painted: a transparent layer over all of
// it that takes no clicks.
struct PaintProbe : juce::Component
{
    PaintProbe() { setInterceptsMouseClicks(false, false); }
    void paint(juce::Graphics& g) override { painted.add(g.getClipBounds()); }
    bool paintedAll(juce::Rectangle<int> area) const
    {
        juce::RectangleList<int> missing(area);
        missing.subtract(painted);
        return missing.isEmpty();
    }
    juce::RectangleList<int> painted;
};

// A popup menu, a file chooser or an alert is a window of its own. When one
// closes, the part of the panel that it covered is painted again at once,
// however it closed and with the mouse kept still: JUCE's wait for the
// window's end can leave the display's own request to repaint unread until
// the next event.
TEST_F(EditorDialogsTest, ThePanelUnderAClosedWindowIsPaintedAgainAtOnce)
{
    using T = EditorDialogsTest;
    const auto keys = [](std::initializer_list<int> codes) {
        for (int code : codes)
            findMenuWindow()->keyPressed(juce::KeyPress(code));
    };
    const struct
    {
        const char* what;
        std::function<juce::Component*(T&)> open; // returns the window that opened
        std::function<void(T&)> close;
    } cases[] = {
        { "FILE menu, an entry chosen",
          [](T& t) -> juce::Component* {
              SyntheticMouse(t.window).click(t.centreOf(t.access->fileButton()));
              return runMessagesUntil([] { return openMenuRows() == 17; }) ? findMenuWindow() : nullptr;
          },
          [keys](T&) {
              keys({ juce::KeyPress::upKey, juce::KeyPress::upKey, juce::KeyPress::upKey, juce::KeyPress::upKey,
                     juce::KeyPress::returnKey });
          } }, // "Copy to clipboard"
        { "program list, a program chosen",
          [](T& t) -> juce::Component* {
              SyntheticMouse(t.window).click(t.centreOf(t.access->programName()));
              return runMessagesUntil([] { return openMenuRows() == 128; }) ? findMenuWindow() : nullptr;
          },
          [keys](T&) {
              keys({ juce::KeyPress::downKey, juce::KeyPress::returnKey });
          } },
        { "HELP menu, dismissed",
          [](T& t) -> juce::Component* {
              SyntheticMouse(t.window).click(t.centreOf(t.access->helpButton()));
              return runMessagesUntil([] { return openMenuRows() == 6; }) ? findMenuWindow() : nullptr;
          },
          [keys](T&) { keys({ juce::KeyPress::escapeKey }); } },
        { "MIDI-learn menu, dismissed",
          [](T& t) -> juce::Component* {
              SyntheticMouse(t.window).click(t.centreOf(t.access->bassKnob()), juce::ModifierKeys::rightButtonModifier);
              return runMessagesUntil([] { return findMenuWindow() != nullptr; }) ? findMenuWindow() : nullptr;
          },
          [keys](T&) { keys({ juce::KeyPress::escapeKey }); } },
        { "slot chooser's list, a slot chosen",
          [](T& t) -> juce::Component* {
              auto& chooser = t.access->writeSlotSelector();
              if (! chooser.isRunning())
              {
                  SyntheticMouse(t.window).click(t.centreOf(t.access->writeButton()),
                                                 juce::ModifierKeys::rightButtonModifier);
                  runMessagesUntil([&] { return chooser.isRunning(); });
              }
              chooser.cmbProgram.showPopup();
              return runMessagesUntil([] { return findMenuWindow() != nullptr; }) ? findMenuWindow() : nullptr;
          },
          [keys](T&) {
              keys({ juce::KeyPress::downKey, juce::KeyPress::returnKey });
          } },
        { "import chooser, cancelled",
          [](T& t) -> juce::Component* {
              t.access->programMenu().handleProgramMenuResult(ProgramBankMenu::importBank);
              return runMessagesUntil([] { return findFileChooserBox() != nullptr; }) ? findFileChooserBox() : nullptr;
          },
          [](T&) { cancelFileBrowser(*findFileChooserBox()); } },
        { "MIDI map alert, answered",
          [](T& t) -> juce::Component* {
              t.access->contextMenu().handleMenuResult(2, CContextMenu::kUnassignAll);
              return runMessagesUntil([] { return findAlertWindow() != nullptr; }) ? findAlertWindow() : nullptr;
          },
          [](T&) { findAlertWindow()->exitModalState(0); } },
    };

    PaintProbe probe;
    editor->addAndMakeVisible(probe);
    probe.setBounds(editor->getLocalBounds());
    for (const auto& c : cases)
    {
        for (int attempt = 0; attempt < 4; ++attempt)
        {
            SCOPED_TRACE(testing::Message() << c.what << ", attempt " << attempt);
            juce::Component::SafePointer<juce::Component> opened(c.open(*this));
            ASSERT_NE(opened, nullptr);
            ASSERT_TRUE(runMessagesUntil([&] { return opened->isShowing(); }));
            runMessagesFor(100); // painted, and its area painted over
            const auto covered =
                editor->getLocalArea(nullptr, opened->getScreenBounds()).getIntersection(editor->getLocalBounds());
            ASSERT_FALSE(covered.isEmpty());

            probe.painted.clear();
            c.close(*this);
            EXPECT_TRUE(runMessagesUntil([&] { return opened == nullptr && probe.paintedAll(covered); }, 1000))
                << "not painted again: " << covered.toString();
            runMessagesFor(20);
        }
        // The slot chooser stays open over its list's attempts.
        if (access->writeSlotSelector().isRunning())
            access->writeSlotSelector().buttonClicked(&access->writeSlotSelector().cancelButton);
        waitForNoModal();
    }
    editor->removeChildComponent(&probe);
}

// The step buttons act at the press and then every so often while held; the
// release adds nothing.
TEST_F(EditorDialogsTest, AHeldStepButtonStepsAtThePressAndRepeatsUntilReleased)
{
    for (const bool next : { true, false })
    {
        SCOPED_TRACE(next ? "next" : "previous");
        processor->setCurrentProgram(next ? 10 : 20);
        auto& button = next ? access->nextButton() : access->prevButton();
        const int direction = next ? 1 : -1;
        const int start = processor->getCurrentProgram();

        SyntheticMouse mouse(window);
        mouse.press(centreOf(button));
        EXPECT_EQ(processor->getCurrentProgram(), start + direction) << "no step at the press";
        EXPECT_EQ(access->programName().getText(), processor->getProgramName(start + direction));

        ASSERT_TRUE(runMessagesUntil([&] { return processor->getCurrentProgram() == start + 3 * direction; }));
        mouse.release(centreOf(button));
        const int released = processor->getCurrentProgram();
        runMessagesFor(400);
        EXPECT_EQ(processor->getCurrentProgram(), released) << "the release or the repeat stepped on";
        EXPECT_EQ(access->programName().getText(), processor->getProgramName(released));
    }
}

// From the help menu (opened by a click, "About" chosen with the keys) and
// from both hot spots on the panel's surface, with the version line; clicks
// just outside the hot spots open nothing.
TEST_F(EditorDialogsTest, TheAboutScreenComesFromTheHelpMenuAndBothHotSpots)
{
    auto& about = access->aboutScreen();
    {
        SyntheticMouse mouse(window);
        mouse.click(centreOf(access->helpButton()));
    }
    ASSERT_TRUE(runMessagesUntil([] { return openMenuRows() == 6; }));
    findMenuWindow()->keyPressed(juce::KeyPress(juce::KeyPress::upKey)); // the last entry, "About"
    findMenuWindow()->keyPressed(juce::KeyPress(juce::KeyPress::returnKey));
    ASSERT_TRUE(runMessagesUntil([&] { return about.isVisible(); }));
    EXPECT_EQ(about.getVersionLabel().getText(), XvqAboutScreen::versionLine());
    EXPECT_TRUE(about.getVersionLabel().getText().startsWith("Version: 1.0.2 - build date: "));
    EXPECT_TRUE(onTop(about));
    EXPECT_TRUE(pages.opened.empty());
    saveScreenshot(editorWithMenu(), "editor-dialog-about");
    {
        SyntheticMouse mouse(window);
        mouse.click({ 500, 100 });
    }
    EXPECT_FALSE(about.isVisible());

    const struct
    {
        juce::Point<int> at;
        bool opens;
    } clicks[] = {
        { { 110, 50 }, true },   { { 304, 104 }, true },  { { 200, 80 }, true },   { { 305, 50 }, false },
        { { 109, 60 }, false },  { { 200, 105 }, false }, { { 835, 325 }, true },  { { 914, 349 }, true },
        { { 915, 340 }, false }, { { 900, 350 }, false }, { { 834, 330 }, false },
    };
    for (const auto& c : clicks)
    {
        SCOPED_TRACE(c.at.toString());
        ASSERT_EQ(editor->getComponentAt(c.at), editor.get()) << "the point is not on the panel's surface";
        SyntheticMouse mouse(window);
        mouse.click(c.at);
        EXPECT_EQ(about.isVisible(), c.opens);
        if (c.opens)
        {
            EXPECT_EQ(about.getVersionLabel().getText(), XvqAboutScreen::versionLine());
            EXPECT_TRUE(onTop(about));
            mouse.click({ 500, 100 });
            EXPECT_FALSE(about.isVisible());
        }
    }
}

// With both panels open (they are opaque), every dialog still comes up in
// front of them and answers real clicks: the question, the slot chooser and
// the About screen.
TEST_F(EditorDialogsTest, DialogsComeUpInFrontOfTheOpenPanels)
{
    auto& animator = juce::Desktop::getInstance().getAnimator();
    for (auto* button : { &access->settingsButton(), &access->editButton() })
    {
        SyntheticMouse(window).click(centreOf(*button));
        ASSERT_TRUE(runMessagesUntil([&] { return ! animator.isAnimating(); }));
    }
    ASSERT_TRUE(access->editPanel().isVisible());
    ASSERT_TRUE(access->settingsPanel().isVisible());
    const auto bankBefore = bankOnDisk();
    const auto nameBefore = processor->getProgramName(1);

    access->programMenu().handleProgramMenuResult(ProgramBankMenu::resetWholeBank);
    ASSERT_TRUE(boxShows("Reset Bank?", "Are you sure you want to reset the whole Bank?", "YES", "NO"));
    EXPECT_TRUE(onTop(box()));
    saveScreenshot(editorWithMenu(), "editor-dialog-question-over-panels");
    SyntheticMouse(window).click(centreOf(box().cancelButton));
    EXPECT_TRUE(runMessagesUntil([&] { return ! box().isVisible(); }));
    waitForNoModal();
    EXPECT_EQ(bankOnDisk(), bankBefore) << "NO reset the bank";
    EXPECT_EQ(processor->getProgramName(1), nameBefore);

    SyntheticMouse(window).click(centreOf(access->writeButton()), juce::ModifierKeys::rightButtonModifier);
    auto& chooser = access->writeSlotSelector();
    ASSERT_TRUE(runMessagesUntil([&] { return chooser.isRunning() && chooser.isVisible(); }));
    EXPECT_TRUE(onTop(chooser));
    SyntheticMouse(window).click(centreOf(chooser.cancelButton));
    EXPECT_TRUE(runMessagesUntil([&] { return ! chooser.isRunning() && ! chooser.isVisible(); }));
    waitForNoModal();
    EXPECT_EQ(bankOnDisk(), bankBefore) << "CANCEL stored";

    access->helpMenu().handleHelpMenuResult(HelpMenu::about);
    ASSERT_TRUE(runMessagesUntil([&] { return access->aboutScreen().isVisible(); }));
    EXPECT_TRUE(onTop(access->aboutScreen()));
    SyntheticMouse(window).click({ 500, 200 });
    EXPECT_FALSE(access->aboutScreen().isVisible());
    EXPECT_TRUE(access->editPanel().isVisible());
}

// The host closes the window whatever is open: every menu and dialog closes
// as cancelled, nothing is stored, and the editor opens again as new.
TEST_F(EditorDialogsTest, ClosingTheEditorWithAnythingOpenLeavesNothingBehind)
{
    using T = EditorDialogsTest;
    const struct
    {
        const char* what;
        std::function<void(T&)> open;
    } cases[] = {
        { "question", [](T& t) { t.access->programMenu().handleProgramMenuResult(ProgramBankMenu::resetWholeBank); } },
        { "slot chooser",
          [](T& t) {
              SyntheticMouse(t.window).click(t.centreOf(t.access->writeButton()),
                                             juce::ModifierKeys::rightButtonModifier);
          } },
        { "program list", [](T& t) { SyntheticMouse(t.window).click(t.centreOf(t.access->programName())); } },
        { "program menu", [](T& t) { SyntheticMouse(t.window).click(t.centreOf(t.access->fileButton())); } },
        { "help menu", [](T& t) { SyntheticMouse(t.window).click(t.centreOf(t.access->helpButton())); } },
        { "file browser", [](T& t) { t.access->programMenu().handleProgramMenuResult(ProgramBankMenu::importBank); } },
        { "inline rename",
          [](T& t) {
              SyntheticMouse(t.window).click(t.centreOf(t.access->programName()),
                                             juce::ModifierKeys::rightButtonModifier);
          } },
        { "About screen", [](T& t) { t.access->helpMenu().handleHelpMenuResult(HelpMenu::about); } },
        { "update question",
          [](T& t) {
              t.server.setBehaviour(serviceAnswers("1.0.3"));
              t.access->helpMenu().handleHelpMenuResult(HelpMenu::checkForUpdates);
              runMessagesUntil([&t] { return t.box().isAskingQuestion(); }, 60000);
          } },
    };

    const auto bankBefore = bankOnDisk();
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        c.open(*this);
        runMessagesFor(50);
        window.removeChildComponent(editor.get());
        closeEditor();
        waitForNoModal();
        runMessagesFor(50);
        EXPECT_EQ(findMenuWindow(), nullptr);
        EXPECT_EQ(findFileChooserBox(), nullptr);
        EXPECT_EQ(bankOnDisk(), bankBefore);
        EXPECT_TRUE(pages.opened.empty());

        openEditor();
        window.place(*editor, { 0, 0, 1024, 447 });
        access->helpMenu().setPageOpener(pages);
        EXPECT_FALSE(box().isVisible());
    }
}
} // namespace
