/*
 * Shows the About picture with a centred version label over it. The constructor loads the picture
 * and sizes the screen, and setScreenSize lays out the label. showAbout fills the label from
 * versionLine and fades the screen in. Any mouse click fades it out, first opening the game window
 * if the click lands in the bottom-right corner.
 */
#include "XvqAboutScreen.h"

#include "core/ServiceAddress.h"
#include "ui/about/BuildDate.h"
#include "ui/game/GameWindowOwner.h"

#include <BinaryData.h>

namespace
{
constexpr int kLabelWidth = 710, kLabelY = 380, kLabelHeight = 24;
}

// The label starts with placeholder text; showAbout writes the real line each time it is called.
XvqAboutScreen::XvqAboutScreen()
    : lblVersionInfo(std::make_unique<juce::Label>("lblVersionInfo", TRANS("label text"))),
      aboutPicture(
          juce::ImageCache::getFromMemory(BinaryData::Zelvinomk2_About_png, BinaryData::Zelvinomk2_About_pngSize))
{
    addAndMakeVisible(*lblVersionInfo);
    lblVersionInfo->setFont(juce::Font(12.0f, juce::Font::plain).withTypefaceStyle("Regular"));
    lblVersionInfo->setJustificationType(juce::Justification::centred);
    lblVersionInfo->setEditable(false, false, false);
    lblVersionInfo->setColour(juce::TextEditor::textColourId, juce::Colour(0xff000000));
    lblVersionInfo->setColour(juce::TextEditor::backgroundColourId, juce::Colour(0x00000000));

    // A newly made component has no parent, so this takes the default 1024 x 447 size and puts the
    // 710-pixel label at x = (1024 - 710) / 2 = 157.
    setScreenSize(0, 0);
}

XvqAboutScreen::~XvqAboutScreen()
{
    lblVersionInfo = nullptr;
}

void XvqAboutScreen::setScreenSize(int width, int height)
{
    // Only a parent's size is asked for: without one, JUCE's parent size is
    // the display's, and there may be no display at all.
    const auto* parent = getParentComponent();
    if (width == 0)
        width = parent != nullptr ? parent->getWidth() : defaultWidth;
    if (height == 0)
        height = parent != nullptr ? parent->getHeight() : defaultHeight;

    setBounds(getX(), getY(), width, height);
    lblVersionInfo->setBounds((width - kLabelWidth) / 2, kLabelY, kLabelWidth, kLabelHeight);
}

juce::String XvqAboutScreen::versionLine()
{
    return "Version: " + service::productVersion() + " - build date: " + productBuildDateText();
}

void XvqAboutScreen::showAbout()
{
    lblVersionInfo->setText(versionLine(), juce::dontSendNotification);
    toFront(true);
    juce::Desktop::getInstance().getAnimator().fadeIn(this, fadeMs);
}

void XvqAboutScreen::fadeOutAndHide()
{
    // With the proxy flag the animator fades an image of the screen in its place, so the fade
    // still shows after setVisible(false) hides the screen at once; a screen that is not showing
    // is just hidden.
    if (isShowing())
        juce::Desktop::getInstance().getAnimator().animateComponent(this, getBounds(), 0.0f, fadeMs, true, 1.0, 1.0);
    setVisible(false);
}

void XvqAboutScreen::paint(juce::Graphics& g)
{
    g.drawImageAt(aboutPicture, 0, 0);
}

void XvqAboutScreen::mouseDown(const juce::MouseEvent& event)
{
    // The strict comparisons make the corner the last 19 pixels in each direction.
    if (event.x > getWidth() - cornerSize && event.y > getHeight() - cornerSize)
        GameWindowOwner::showGameWindow();
    fadeOutAndHide();
}
