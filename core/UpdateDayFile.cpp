#include "UpdateDayFile.h"

#include "FileReplacement.h"

// The file goes through the one atomic write: on a full disk it keeps the day
// it held instead of becoming empty, and a missing one stays missing.
bool isUpdateCheckDue(const juce::File& dayFile, const juce::String& today)
{
    bool due = true;
    if (dayFile.exists())
    {
        juce::StringArray lines;
        dayFile.readLines(lines);
        due = lines.isEmpty() || lines[0] != today;
    }

    if (! dayFile.isDirectory() && dayFile.getParentDirectory().createDirectory())
        replaceFileContent(dayFile, today.toRawUTF8(), today.getNumBytesAsUTF8());
    return due;
}
