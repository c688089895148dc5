// The day on which this product's code was built, made by the build itself
// (cmake/WriteBuildDate.cmake) rather than taken from whichever source file
// happened to be compiled last.
#pragma once

#include <juce_core/juce_core.h>

struct BuildDate
{
    int year;
    int month; // 1 to 12
    int day;
};

BuildDate productBuildDate();

// "3 Mar 2024".
juce::String productBuildDateText();
