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

// JUCE writes its own size hints, without the limits, whenever it makes the
// window's picture anew before a paint: before the first one, and after the
// window has not been painted for a few seconds (JUCE's Linux windows let the
// picture go after three). Every paint of the window ends here, whatever it
// covered.
void StandaloneWindow::paintOverChildren(juce::Graphics& g)
{
    StandaloneFilterWindow::paintOverChildren(g);
    constexpr juce::uint32 kPictureKeptMs = 1000; // well below JUCE's three seconds
    const auto now = juce::Time::getMillisecondCounter();
    if (lastPaintMs == 0 || now - lastPaintMs >= kPictureKeptMs)
        platform::keepWindowAtItsSize(*this);
    lastPaintMs = now == 0 ? 1 : now;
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
