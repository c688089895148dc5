// The editor in a window on the display, for tests that click it and open
// its menus and dialogs: a processor in a temporary data folder whose update
// check asks a loopback server of the test, web pages going to a fake
// opener, and whatever a test leaves open closed before the next one.
#pragma once

#include "EditorFixture.h"
#include "LoopbackHttpServer.h"
#include "programs/ProgramUiSupport.h"
#include "support/ComponentSnapshot.h"
#include "support/SyntheticMouse.h"

#include "platform/PageOpener.h"

#include <vector>

// Records the pages it is asked to open; opens none.
class FakePageOpener : public platform::PageOpener
{
public:
    void open(const juce::String& address, std::function<void(bool)> whenDone) override
    {
        opened.push_back(address);
        if (whenDone)
            whenDone(true);
    }

    std::vector<juce::String> opened;
};

inline LoopbackHttpServer::Behaviour serviceAnswers(const std::string& version)
{
    return LoopbackHttpServer::respond("HTTP/1.1 200 OK", version);
}

class EditorWindowTest : public EditorTest
{
public:
    void SetUp() override
    {
        auto settings = offlineUpdateCheck(dataFolder.get());
        settings.baseAddress = server.baseAddress();
        processor = std::make_unique<Processor>(dataFolder.get(), settings);
        openEditor();
        window.place(*editor, { 0, 0, 1024, 447 });
        access->helpMenu().setPageOpener(pages);
    }

    void TearDown() override
    {
        juce::PopupMenu::dismissAllActiveMenus();
        if (editor != nullptr)
            window.removeChildComponent(editor.get());
        EditorTest::TearDown();
        juce::ModalComponentManager::getInstance()->cancelAllModalComponents();
        runMessagesUntil([] { return juce::Component::getNumCurrentlyModalComponents() == 0; }, 5000);
        runMessagesFor(20);
    }

    InnerDialog& box() const { return access->messageBox(); }

    juce::MemoryBlock bankOnDisk() const
    {
        juce::MemoryBlock bytes;
        juce::File(processor->getBankFile()).loadFileAsData(bytes);
        return bytes;
    }

    // Whether the message box is on screen with these texts and buttons; an
    // empty cancel text means the Cancel button is hidden.
    bool boxShows(const juce::String& title, const juce::String& message, const juce::String& ok,
                  const juce::String& cancel = {}) const
    {
        const auto& b = box();
        return b.isVisible() && b.lblTitle.getText() == title && b.lblMessage.getText() == message
               && b.okButton.getButtonText() == ok && b.okButton.isVisible()
               && b.cancelButton.isVisible() == cancel.isNotEmpty()
               && (cancel.isEmpty() || b.cancelButton.getButtonText() == cancel);
    }

    // The centre of a child of the editor, or of a child of one of its
    // overlays, in the window's coordinates.
    juce::Point<int> centreOf(juce::Component& c) const
    {
        return editor->getLocalPoint(&c, c.getLocalBounds().getCentre());
    }

    // The editor as the screen shows it, with the open popup menu (its own
    // window) drawn where it lies.
    juce::Image editorWithMenu()
    {
        for (auto* animator :
             { &box().animator, &access->writeSlotSelector().animator, &juce::Desktop::getInstance().getAnimator() })
            finishFades(*animator);
        auto picture = paintComponent(*editor, juce::Colours::black);
        if (auto* menu = findMenuWindow())
        {
            juce::Graphics g(picture);
            const auto at = editor->getLocalPoint(nullptr, menu->getScreenPosition());
            g.drawImageAt(paintComponent(*menu), at.x, at.y);
        }
        return picture;
    }

    void waitForNoModal() const
    {
        EXPECT_TRUE(runMessagesUntil([] { return juce::Component::getNumCurrentlyModalComponents() == 0; }));
    }

    LoopbackHttpServer server { serviceAnswers("1.0.2") };
    FakePageOpener pages;
    TestWindow window { { 0, 0, 1024, 447 } };
};
