// The editor's help menu and the update notices: the user's manual and the
// support page in the browser, the update check on demand, the About screen;
// and the notice of an update check's result in the message box, which asks
// whether to download a newer version.
//
// The editor owns one; everything here runs on the message thread. The menu
// runs asynchronously; the check runs on the processor's check thread and its
// result comes back through the message queue, so an answer that arrives
// after the editor has gone does nothing.
#pragma once

#include "OpenMenuWindow.h"
#include "core/PluginProcessor.h"

#include <juce_gui_basics/juce_gui_basics.h>

class InnerDialog;
class XvqAboutScreen;

namespace platform
{
class PageOpener;
}

class HelpMenu : private juce::Timer
{
public:
    enum ItemId { usersManual = 1, supportAndFaq = 2, checkForUpdates = 3, about = 4 };

    // owner: the editor, whose deletion closes an open menu and drops a
    // check's late result. Everything given is referred to until this object
    // goes: the editor declares it after those members.
    HelpMenu(Zelvino_mk2AudioProcessor& processor, juce::Component& owner, InnerDialog& messageBox,
             XvqAboutScreen& aboutScreen);
    ~HelpMenu() override;

    // Opens the menu at the mouse; the chosen entry runs when it closes.
    void showHelpMenu();

    // The menu's header "HELP" and its four entries.
    static juce::PopupMenu buildHelpMenu();

    // Runs the entry of the id; 0 (dismissed) and unknown ids do nothing.
    void handleHelpMenuResult(int id);

    // Starts a check and returns at once. Its notice shows when the result
    // arrives, or, while a question, a chooser, a menu or a file browser is
    // open, as soon as none is.
    void checkOnDemand();

    // Takes the processor's pending result (so it shows once) and shows its
    // notice; nothing when there is none.
    void showUpdateResult();

    // Whether the daily check has found a newer version that the message box
    // can announce now: nothing modal is open. Otherwise the result stays
    // pending for a later chance.
    bool isUpdateNoticePending() const;

    // The completion callback of the update question: any answer but 0 (the
    // "Yes" button) opens the download page. It uses nothing of the editor,
    // so it stays valid whatever happens to the editor meanwhile.
    static juce::ModalComponentManager::Callback* openDownloadPage(platform::PageOpener& pages);

    // Opens web pages through this opener from now on (tests give a fake);
    // the system's opener until then.
    void setPageOpener(platform::PageOpener& opener) noexcept { pageOpener = &opener; }

    // True while a check's result waits for a modal thing to close.
    bool isResultWaiting() const noexcept { return resultWaiting; }

private:
    void showNotice(const UpdateResult& result);
    void resultArrived();
    void timerCallback() override;
    platform::PageOpener& opener() const;

    Zelvino_mk2AudioProcessor& processor;
    juce::Component& owner;
    InnerDialog& messageBox;
    XvqAboutScreen& aboutScreen;
    platform::PageOpener* pageOpener = nullptr;
    bool resultWaiting = false;
    OpenMenuWindow openMenu; // closed first when this goes

    JUCE_DECLARE_WEAK_REFERENCEABLE(HelpMenu)
    JUCE_DECLARE_NON_COPYABLE(HelpMenu)
};
