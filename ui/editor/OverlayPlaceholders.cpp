/*
 * Makes an empty component that is named and sized once, at construction.
 */
#include "OverlayPlaceholders.h"

OverlayPlaceholder::OverlayPlaceholder(const juce::String& name, int width, int height)
    : Component(name)
{
    setSize(width, height);
}

OverlayPlaceholder::~OverlayPlaceholder() = default;
