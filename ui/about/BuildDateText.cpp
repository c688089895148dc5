/*
 * Formats the date from productBuildDate() as text through dayText.
 */
#include "BuildDate.h"

#include "core/DayText.h"

juce::String productBuildDateText()
{
    const auto date = productBuildDate();
    return dayText(date.year, date.month, date.day);
}
