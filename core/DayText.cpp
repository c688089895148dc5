/*
 * Formats a calendar day as text, from year, month and day numbers or from a juce::Time.
 */
#include "DayText.h"

juce::String dayText(int year, int month, int dayOfMonth)
{
    static const char* const monthNames[] = { "Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                              "Jul", "Aug", "Sep", "Oct", "Nov", "Dec" };
    const int monthIndex = juce::jlimit(1, 12, month) - 1;
    return juce::String(dayOfMonth) + " " + monthNames[monthIndex] + " " + juce::String(year);
}

juce::String dayText(juce::Time time)
{
    // Time::getMonth counts from 0, so adding 1 gives the 1-to-12 month the overload above takes.
    return dayText(time.getYear(), time.getMonth() + 1, time.getDayOfMonth());
}
