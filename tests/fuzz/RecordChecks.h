// What the plug-in does with a record it has loaded, so that the fuzzers
// reach every byte a reader looks at: the names as text and the slots as
// parameter steps.
#pragma once

#include "ProgramFiles.h"

#include <cstdlib>

inline void useRecordLikeThePlugin(const ProgramRecord& record)
{
    const juce::String name = textFieldToString(record.name);
    if (name.getNumBytesAsUTF8() > 3 * 128)
        std::abort(); // at most one replacement character per byte of the field
    forEachSlotAssignment(record, [](int index, int32_t step) {
        if (index < 0 || index >= kNumParameters)
            std::abort();
        volatile float value = float(step) / float(parameterInfo[index].max);
        (void) value;
    });
}
