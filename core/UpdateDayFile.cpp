#include "UpdateDayFile.h"

bool isUpdateCheckDue(const juce::File& dayFile, const juce::String& today)
{
    if (dayFile.exists())
    {
        juce::StringArray lines;
        dayFile.readLines(lines);
        const bool due = lines.isEmpty() || lines[0] != today;
        dayFile.replaceWithText(today);
        return due;
    }

    if (dayFile.create())
        dayFile.appendText(today);
    return true;
}
