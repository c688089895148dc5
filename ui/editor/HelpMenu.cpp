/*
 * Builds the help menu, opens it through OpenMenuWindow, and runs the chosen entry once the
 * asynchronous menu closes. An on-demand update check returns at once, and its answer is posted to
 * the message thread, where it is dropped if the editor or this object has gone. While something
 * modal is open the answer waits: resultWaiting is set and a 100 ms timer polls until nothing
 * modal remains. Every notice takes the processor's pending result and shows a message box chosen
 * by its status.
 */
#include "HelpMenu.h"

#include "core/ServiceAddress.h"
#include "platform/PageOpener.h"
#include "ui/about/XvqAboutScreen.h"
#include "ui/panels/InnerDialog.h"

namespace
{
const juce::Colour kPlainText(0xfff0f0f0);

// How often a waiting result looks whether the modal thing has closed.
constexpr int kWaitPollMs = 100;
} // namespace

HelpMenu::HelpMenu(Zelvino_mk2AudioProcessor& processorToUse, juce::Component& ownerToWatch, InnerDialog& box,
                   XvqAboutScreen& about)
    : processor(processorToUse), owner(ownerToWatch), messageBox(box), aboutScreen(about)
{
}

HelpMenu::~HelpMenu() = default;

juce::PopupMenu HelpMenu::buildHelpMenu()
{
    juce::PopupMenu menu;
    menu.addSectionHeader("HELP");
    menu.addColouredItem(usersManual, "User's manual", kPlainText);
    menu.addColouredItem(supportAndFaq, "Support and F.A.Q.", kPlainText);
    menu.addColouredItem(checkForUpdates, "Check for updates", kPlainText);
    menu.addSeparator();
    menu.addColouredItem(about, "About", kPlainText);
    return menu;
}

void HelpMenu::showHelpMenu()
{
    // The weak reference drops a result that arrives after this object is gone. Passing the owner
    // makes the editor hold the keyboard focus while the menu is open, because the options name no
    // target.
    openMenu.show(
        buildHelpMenu(), juce::PopupMenu::Options().withDeletionCheck(owner),
        [weak = juce::WeakReference<HelpMenu>(this)](int id) {
            if (auto* self = weak.get())
                self->handleHelpMenuResult(id);
        },
        &owner);
}

void HelpMenu::handleHelpMenuResult(int id)
{
    switch (id)
    {
    case usersManual: opener().open(service::manualPageAddress()); break;
    case supportAndFaq: opener().open(service::supportPageAddress()); break;
    case checkForUpdates: checkOnDemand(); break;
    case about: aboutScreen.showAbout(); break;
    default: break;
    }
}

// The check's thread only posts a message; the editor and this object are
// looked at on the message thread, where they may have gone meanwhile.
void HelpMenu::checkOnDemand()
{
    processor.checkForUpdate(
        [editor = juce::Component::SafePointer<juce::Component>(&owner), weak = juce::WeakReference<HelpMenu>(this)] {
            juce::MessageManager::callAsync([editor, weak] {
                // The editor is checked before this object; if either has been deleted, the result
                // is never shown.
                if (editor != nullptr)
                    if (auto* self = weak.get())
                        self->resultArrived();
            });
        });
}

// The message box takes no notice while a question is open, and a notice
// must not take the place of a menu or a chooser: the result waits.
void HelpMenu::resultArrived()
{
    if (nothingModalIsOpen())
    {
        showUpdateResult();
        return;
    }
    // A result that arrives while another waits restarts the poll; the flag clears only when the
    // timer stops.
    resultWaiting = true;
    startTimer(kWaitPollMs);
}

void HelpMenu::timerCallback()
{
    if (! nothingModalIsOpen())
        return;
    stopTimer();
    resultWaiting = false;
    showUpdateResult();
}

bool HelpMenu::isUpdateNoticePending() const
{
    // Only newerVersion counts here, so this test never announces a failed or up-to-date check.
    return processor.getUpdateStatus() == UpdateResult::newerVersion && nothingModalIsOpen();
}

void HelpMenu::showUpdateResult()
{
    showNotice(processor.takeUpdateResult());
}

void HelpMenu::showNotice(const UpdateResult& result)
{
    switch (result.status)
    {
    // There is no callback here: either button only closes the box.
    case UpdateResult::noAnswer:
        messageBox.showMessage("Network Error.",
                               "Unable to establish a connection to the server.\n"
                               "Please check your Internet connection and retry later.",
                               "OK", "CANCEL", nullptr);
        break;
    case UpdateResult::newerVersion:
        messageBox.showMessage("Version Information.", result.message + "\nDo you wish to download the update?", "Yes",
                               "No", openDownloadPage(opener()));
        break;
    case UpdateResult::upToDate:
        messageBox.showMessage("Version Information.", result.message, "OK", "CANCEL", nullptr);
        break;
    default: break;
    }
}

juce::ModalComponentManager::Callback* HelpMenu::openDownloadPage(platform::PageOpener& pages)
{
    // The opener is captured by reference and used only when the question is answered, so it has
    // to outlive the box.
    return juce::ModalCallbackFunction::create([&pages](int answer) {
        if (answer != 0)
            pages.open(service::downloadPageAddress());
    });
}

platform::PageOpener& HelpMenu::opener() const
{
    // The opener is chosen at each use, so a later setPageOpener applies to the next page opened.
    return pageOpener != nullptr ? *pageOpener : platform::systemPageOpener();
}
