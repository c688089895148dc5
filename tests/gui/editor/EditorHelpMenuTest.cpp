// The help menu of the editor and the update notices: the menu's entries and
// what each opens, the notice of every kind of check result with its buttons,
// the download page on "Yes" only, each result shown once, and a notice that
// waits while a question is open.
#include "EditorWindowFixture.h"

#include "core/ServiceAddress.h"
#include "support/MenuRows.h"

namespace
{
class HelpMenuTest : public EditorWindowTest
{
public:
    // The editor's timer runs only when a test ticks it, so that no notice
    // comes at a time of its own choosing.
    void SetUp() override
    {
        EditorWindowTest::SetUp();
        editor->stopTimer();
    }

    HelpMenu& help() const { return access->helpMenu(); }

    // Runs the editor's timer until the message box shows something, for at
    // most two chances of the update notice (the timer's counter cycles
    // through 101 calls).
    bool tickUntilTheBoxShows()
    {
        for (int i = 0; i < 2 * 101 && ! box().isVisible(); ++i)
            tick();
        return box().isVisible();
    }

    // Has the processor check the loopback server and waits for the result.
    void checkInTheBackground()
    {
        processor->checkForUpdate();
        ASSERT_TRUE(runMessagesUntil([this] { return processor->getUpdateStatus() != -1; }, 60000));
    }
};

TEST_F(HelpMenuTest, HasItsEntriesAndEachOpensItsPageOrScreen)
{
    constexpr juce::uint32 plain = 0xfff0f0f0;
    const std::vector<MenuRow> rows = {
        { MenuRow::header, 0, "HELP", 0 },
        { MenuRow::item, 1, "User's manual", plain },
        { MenuRow::item, 2, "Support and F.A.Q.", plain },
        { MenuRow::item, 3, "Check for updates", plain },
        { MenuRow::separator, 0, "", 0 },
        { MenuRow::item, 4, "About", plain },
    };
    // The page each row opens, below the service's base address; nullptr: none.
    const char* const pagesOpened[] = { nullptr, "/?a=downloads&d=pdf&PID=QRV7", "/?a=support", nullptr, nullptr,
                                        nullptr };

    ASSERT_NO_FATAL_FAILURE(expectMenuRows(HelpMenu::buildHelpMenu(), rows, [&](size_t index) {
        pages.opened.clear();
        help().handleHelpMenuResult(rows[index].id);
        if (pagesOpened[index] != nullptr)
        {
            EXPECT_EQ(pages.opened, std::vector<juce::String> { service::baseAddress() + pagesOpened[index] });
            EXPECT_TRUE(pages.opened.front().startsWith("https://"));
        }
        else
        {
            EXPECT_TRUE(pages.opened.empty());
        }
    }));

    // "Check for updates" ends in a notice; "About" shows the About screen.
    EXPECT_TRUE(runMessagesUntil([this] { return box().isVisible(); }, 60000));
    EXPECT_TRUE(access->aboutScreen().isVisible());

    // Dismissed, or an id the menu does not have: nothing.
    access->aboutScreen().setVisible(false);
    box().buttonClicked(&box().okButton);
    pages.opened.clear();
    for (const int id : { 0, 5, -1 })
        help().handleHelpMenuResult(id);
    runMessagesFor(50);
    EXPECT_TRUE(pages.opened.empty());
    EXPECT_FALSE(box().isVisible());
    EXPECT_FALSE(access->aboutScreen().isVisible());
}

struct ResultCase
{
    const char* what;
    LoopbackHttpServer::Behaviour reply;
    const char* title;
    const char* message;
    const char* ok;
    const char* cancel; // "": one button
};

const ResultCase resultCases[] = {
    { "newer", serviceAnswers("1.0.3"), "Version Information.",
      "A new update is available (version: 1.0.3).\nDo you wish to download the update?", "Yes", "No" },
    { "same", serviceAnswers("1.0.2"), "Version Information.", "You're up to date.\nVersion: 1.0.2", "OK", "" },
    { "no answer", LoopbackHttpServer::respond("HTTP/1.1 404 Not Found", "Not Found"), "Network Error.",
      "Unable to establish a connection to the server.\nPlease check your Internet connection and retry later.", "OK",
      "" },
};

// "Check for updates" runs the check off the message thread; its result
// comes back as one notice, and the result is gone once shown.
TEST_F(HelpMenuTest, EachCheckResultShowsItsNoticeOnce)
{
    for (const auto& c : resultCases)
    {
        SCOPED_TRACE(c.what);
        server.setBehaviour(c.reply);
        help().handleHelpMenuResult(HelpMenu::checkForUpdates);
        ASSERT_TRUE(runMessagesUntil([this] { return box().isVisible(); }, 60000));
        EXPECT_TRUE(boxShows(c.title, c.message, c.ok, c.cancel));
        EXPECT_EQ(box().isAskingQuestion(), juce::String(c.cancel).isNotEmpty());
        EXPECT_EQ(processor->getUpdateStatus(), -1);
        saveScreenshot(editorWithMenu(),
                       juce::String("editor-update-notice-") + juce::String(c.what).replace(" ", "-"));

        box().buttonClicked(&box().okButton);
        waitForNoModal();
        runMessagesFor(20);

        // Shown once: nothing is pending any more.
        for (int i = 0; i < 2 * 101; ++i)
            tick();
        help().showUpdateResult();
        EXPECT_FALSE(box().isVisible());
    }
    EXPECT_EQ(pages.opened, std::vector<juce::String> { service::downloadPageAddress() });
}

// The question of a newer version: only "Yes" opens the download page,
// whose query names the plug-in; closing the editor counts as "No".
TEST_F(HelpMenuTest, OnlyYesOpensTheDownloadPage)
{
    server.setBehaviour(serviceAnswers("1.0.3"));
    const struct
    {
        const char* what;
        std::function<void(HelpMenuTest&)> answer;
        bool opens;
    } answers[] = {
        { "Yes", [](HelpMenuTest& t) { t.box().buttonClicked(&t.box().okButton); }, true },
        { "No", [](HelpMenuTest& t) { t.box().buttonClicked(&t.box().cancelButton); }, false },
        { "editor closed",
          [](HelpMenuTest& t) {
              t.window.removeChildComponent(t.editor.get());
              t.closeEditor();
          },
          false },
    };
    for (const auto& a : answers)
    {
        SCOPED_TRACE(a.what);
        pages.opened.clear();
        checkInTheBackground();
        ASSERT_EQ(processor->getUpdateStatus(), 1);
        help().showUpdateResult();
        ASSERT_TRUE(box().isAskingQuestion());
        a.answer(*this);
        waitForNoModal();
        runMessagesFor(20);
        if (a.opens)
        {
            ASSERT_EQ(pages.opened.size(), 1u);
            EXPECT_EQ(pages.opened.front(), service::baseAddress() + "/?a=downloads&d=zip&PID=QRV7");
        }
        else
        {
            EXPECT_TRUE(pages.opened.empty());
        }
    }
}

// The daily check's notice comes with the timer, but never while a question
// is open: the result stays pending and shows at the next chance after the
// question is answered, which keeps its own answer.
TEST_F(HelpMenuTest, TheTimersNoticeWaitsWhileAQuestionIsOpen)
{
    server.setBehaviour(serviceAnswers("1.0.3"));
    checkInTheBackground();
    ASSERT_EQ(processor->getUpdateStatus(), 1);
    const auto bankBefore = bankOnDisk();

    access->programMenu().handleProgramMenuResult(ProgramBankMenu::resetWholeBank);
    ASSERT_TRUE(boxShows("Reset Bank?", "Are you sure you want to reset the whole Bank?", "YES", "NO"));
    for (int i = 0; i < 2 * 101; ++i)
        tick();
    EXPECT_TRUE(boxShows("Reset Bank?", "Are you sure you want to reset the whole Bank?", "YES", "NO"));
    EXPECT_EQ(processor->getUpdateStatus(), 1);

    box().buttonClicked(&box().cancelButton);
    waitForNoModal();
    runMessagesFor(20);
    EXPECT_FALSE(box().isVisible());
    EXPECT_EQ(bankOnDisk(), bankBefore) << "the bank was reset";

    ASSERT_TRUE(tickUntilTheBoxShows());
    EXPECT_TRUE(boxShows("Version Information.",
                         "A new update is available (version: 1.0.3).\nDo you wish to download the update?", "Yes",
                         "No"));
    EXPECT_EQ(processor->getUpdateStatus(), -1);
}

// An on-demand result that arrives while a question is open (or a menu, or
// the slot chooser) waits for it to close.
TEST_F(HelpMenuTest, AnOnDemandResultWaitsForTheOpenQuestion)
{
    const struct
    {
        const char* what;
        std::function<void(HelpMenuTest&)> open;
        std::function<void(HelpMenuTest&)> close;
    } blockers[] = {
        { "question",
          [](HelpMenuTest& t) { t.access->programMenu().handleProgramMenuResult(ProgramBankMenu::resetProgram); },
          [](HelpMenuTest& t) { t.box().buttonClicked(&t.box().cancelButton); } },
        { "slot chooser", [](HelpMenuTest& t) { t.access->names().chooseWriteSlot([](int) {}); },
          [](HelpMenuTest& t) {
              t.access->writeSlotSelector().buttonClicked(&t.access->writeSlotSelector().cancelButton);
          } },
        { "menu", [](HelpMenuTest& t) { t.access->programMenu().showProgramMenu(); },
          [](HelpMenuTest&) { juce::PopupMenu::dismissAllActiveMenus(); } },
    };
    server.setBehaviour(serviceAnswers("1.0.2"));
    for (const auto& b : blockers)
    {
        SCOPED_TRACE(b.what);
        b.open(*this);
        ASSERT_FALSE(nothingModalIsOpen());
        help().handleHelpMenuResult(HelpMenu::checkForUpdates);
        ASSERT_TRUE(runMessagesUntil([this] { return help().isResultWaiting(); }, 60000));
        runMessagesFor(300);
        EXPECT_FALSE(boxShows("Version Information.", "You're up to date.\nVersion: 1.0.2", "OK"));

        b.close(*this);
        ASSERT_TRUE(runMessagesUntil(
            [this] { return boxShows("Version Information.", "You're up to date.\nVersion: 1.0.2", "OK"); }));
        EXPECT_FALSE(help().isResultWaiting());
        box().buttonClicked(&box().okButton);
    }
}

// A check still running when the editor closes shows nothing anywhere, and
// its result stays for the next editor's timer only when it is a newer
// version.
TEST_F(HelpMenuTest, ClosingTheEditorDuringACheckDropsItsNotice)
{
    server.setBehaviour({ LoopbackHttpServer::Behaviour::stall, {} });
    help().handleHelpMenuResult(HelpMenu::checkForUpdates);
    runMessagesFor(50);
    window.removeChildComponent(editor.get());
    closeEditor();
    ASSERT_TRUE(runMessagesUntil([this] { return processor->getUpdateStatus() == 0; }, 60000));
    runMessagesFor(100); // the check's message arrives and finds no editor

    openEditor();
    for (int i = 0; i < 2 * 101; ++i)
        tick();
    EXPECT_FALSE(box().isVisible()); // a network error is not announced by the timer
}
} // namespace
