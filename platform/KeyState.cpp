/*
 * Reads the left and right arrow keys' held state from JUCE at call time.
 */
#include "KeyState.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace platform
{
ArrowKeys heldArrowKeys()
{
    return { juce::KeyPress::isKeyCurrentlyDown(juce::KeyPress::leftKey),
             juce::KeyPress::isKeyCurrentlyDown(juce::KeyPress::rightKey) };
}
} // namespace platform
