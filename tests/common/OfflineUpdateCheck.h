// An update check that never leaves the machine, for every test (and
// benchmark) that starts a processor: today is a fixed day that the data
// folder's day file already names, so no automatic check is due, and the
// service address is a loopback port where nothing listens, should a test ask
// for a check all the same.
#pragma once

#include "core/DayText.h"
#include "core/UpdateCheck.h"

#include <juce_core/juce_core.h>

inline juce::Time offlineToday()
{
    // Made once: JUCE's local-time constructor calls mktime, which TSan
    // cannot see to be safe when processors start on several threads.
    static const juce::Time day(2024, 2, 14, 12, 0); // 14 Mar 2024, local time
    return day;
}

// Marks the day as checked in dataFolder and gives the settings that match.
inline UpdateCheckSettings offlineUpdateCheck(const juce::File& dataFolder)
{
    dataFolder.createDirectory();
    dataFolder.getChildFile("tmp.bin").replaceWithText(dayText(offlineToday()));

    UpdateCheckSettings settings;
    settings.baseAddress = "http://127.0.0.1:9";
    settings.limits.connectTimeoutMs = 1000;
    settings.limits.requestTimeoutMs = 2000;
    settings.clock = [] { return offlineToday(); };
    return settings;
}
