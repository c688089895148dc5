/*
 * Flips a button's toggle state on any non-right release, notifying listeners.
 */
#include "FlipOnRelease.h"

void flipOnRelease(juce::Button& button, const juce::MouseEvent& release)
{
    if (release.mods.isRightButtonDown())
        return;

    button.setToggleState(! button.getToggleState(), juce::sendNotification);
}
