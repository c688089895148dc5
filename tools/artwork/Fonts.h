// The typefaces of the artwork, loaded from Debian's DejaVu font files so that
// every run draws the same glyphs whatever fonts the machine has installed.
#pragma once

#include <juce_graphics/juce_graphics.h>

namespace art
{

enum class Face {
    sans,          // DejaVu Sans
    sansBold,      // DejaVu Sans Bold
    condensed,     // DejaVu Sans Condensed
    condensedBold, // DejaVu Sans Condensed Bold
    serifBoldItalic,
    serifItalic,
    monoBold
};

// Loads every face from fontDirectory; false (with a message on stderr) when a file is missing.
bool loadFonts(const juce::File& fontDirectory);
juce::Font font(Face face, float height);

} // namespace art
