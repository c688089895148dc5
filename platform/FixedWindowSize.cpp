// Writes the size hints on JUCE's own connection to the X server, so that
// they reach the server after the hints JUCE has just written.
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1
#include "FixedWindowSize.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace platform
{
void keepWindowAtItsSize(juce::Component& window)
{
    auto* peer = window.getPeer();
    if (peer == nullptr || ! window.isOnDesktop())
        return;

    auto* display = juce::XWindowSystem::getInstance()->getDisplay();
    auto& x11 = *juce::X11Symbols::getInstance();
    if (display == nullptr)
        return;

    const auto bounds = (peer->getBounds().toDouble() * peer->getPlatformScaleFactor()).toNearestInt();
    juce::XWindowSystemUtilities::ScopedXLock xLock;
    if (auto* hints = x11.xAllocSizeHints())
    {
        hints->flags = USPosition | USSize | PMinSize | PMaxSize;
        hints->x = bounds.getX();
        hints->y = bounds.getY();
        hints->width = hints->min_width = hints->max_width = bounds.getWidth();
        hints->height = hints->min_height = hints->max_height = bounds.getHeight();
        x11.xSetWMNormalHints(display, (::Window) peer->getNativeHandle(), hints);
        x11.xFree(hints);
    }
}
} // namespace platform
