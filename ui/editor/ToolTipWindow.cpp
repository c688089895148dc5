#include "ToolTipWindow.h"

Zelvino_mk2AudioProcessorEditor::myToolTipWindow::myToolTipWindow(juce::Component& ownerToUse)
    : TooltipWindow(nullptr, 700), owner(ownerToUse)
{
    tipLookAndFeel.setColour(juce::TooltipWindow::outlineColourId, juce::Colour(0xff2d0f02));
    tipLookAndFeel.setColour(juce::TooltipWindow::backgroundColourId, juce::Colour(0xffe2dd20));
    tipLookAndFeel.setColour(juce::TooltipWindow::textColourId, juce::Colour(0xff101010));
    setLookAndFeel(&tipLookAndFeel);
}

// No component may refer to the look-and-feel once it is gone.
Zelvino_mk2AudioProcessorEditor::myToolTipWindow::~myToolTipWindow()
{
    setLookAndFeel(nullptr);
}

// The cheap tests come first and the display is asked last; every test must
// pass, so the order does not change the answer.
juce::String Zelvino_mk2AudioProcessorEditor::myToolTipWindow::getTipFor(juce::Component& component)
{
    if (! tipsEnabled)
        return {};
    if (&component != &owner && ! owner.isParentOf(&component))
        return {};

    constexpr int buttons = juce::ModifierKeys::leftButtonModifier | juce::ModifierKeys::rightButtonModifier
                            | juce::ModifierKeys::middleButtonModifier;
    if (juce::ModifierKeys::currentModifiers.testFlags(buttons))
        return {};

    auto* client = dynamic_cast<juce::TooltipClient*>(&component);
    if (client == nullptr)
        return {};
    if (component.isCurrentlyBlockedByAnotherModalComponent())
        return {};
    if (! foregroundWindow.isThisProcessOrNone())
        return {};

    return client->getTooltip();
}
