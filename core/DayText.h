// A calendar day as text, "3 Mar 2024": the day of the month without a
// leading zero, the English three-letter month, the four-digit year. This is
// what JUCE's Time::toString gives with the date only, but never translated,
// so that every deliverable writes and reads the update day file alike.
#pragma once

#include <juce_core/juce_core.h>

// month is 1 to 12.
juce::String dayText(int year, int month, int dayOfMonth);

// The local day of time.
juce::String dayText(juce::Time time);
