#include "StandaloneWindow.h"

#include "platform/FixedWindowSize.h"

StandaloneWindow::StandaloneWindow(const juce::String& title, juce::PropertySet* settings)
    : StandaloneFilterWindow(
        title, juce::LookAndFeel::getDefaultLookAndFeel().findColour(juce::ResizableWindow::backgroundColourId),
        settings, false)
{
    // The base class sized and placed the window before these overrides
    // could hear it.
    platform::keepWindowAtItsSize(*this);
    juce::Desktop::getInstance().addGlobalMouseListener(&blockedCloseButton);
}

StandaloneWindow::~StandaloneWindow()
{
    juce::Desktop::getInstance().removeGlobalMouseListener(&blockedCloseButton);
}

void StandaloneWindow::closeButtonPressed()
{
    if (auto* application = juce::JUCEApplicationBase::getInstance())
        application->systemRequestedQuit();
}

void StandaloneWindow::moved()
{
    StandaloneFilterWindow::moved();
    platform::keepWindowAtItsSize(*this);
}

void StandaloneWindow::resized()
{
    StandaloneFilterWindow::resized();
    platform::keepWindowAtItsSize(*this);
}

// JUCE places the window once more just before its first paint, writing its
// own size hints again.
void StandaloneWindow::paint(juce::Graphics& g)
{
    StandaloneFilterWindow::paint(g);
    if (! paintedOnce)
    {
        paintedOnce = true;
        platform::keepWindowAtItsSize(*this);
    }
}

// A press on the close button that a modal box or dialog blocks reaches only
// the desktop's listeners; an unblocked press is the button's own.
void StandaloneWindow::BlockedCloseButton::mouseDown(const juce::MouseEvent& e)
{
    auto* closeButton = window.getCloseButton();
    if (closeButton != nullptr && e.eventComponent == closeButton && e.mods.isLeftButtonDown()
        && closeButton->isCurrentlyBlockedByAnotherModalComponent())
        window.closeButtonPressed();
}
