// The once-a-day rule of the automatic update check: the data folder's
// "tmp.bin" holds the day on which a check was last found due.
#pragma once

#include <juce_core/juce_core.h>

// True when the day file names another day than today (or is missing). The
// file is (re)written with today's text either way, before any check runs, so
// that a check that fails is not repeated the same day, through a temporary
// file that replaces it only once written whole. A file that cannot be
// written keeps what it held (a missing one stays missing, and so due).
bool isUpdateCheckDue(const juce::File& dayFile, const juce::String& today);
