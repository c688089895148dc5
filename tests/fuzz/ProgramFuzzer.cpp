// Program images of any size and content, as a program file's bytes would
// arrive; a loaded record is also stored under its own name again.
#include "RecordChecks.h"

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    ProgramRecord record = makeEmptyRecord();
    if (! readProgramImage(data, size, record))
        return 0;
    useRecordLikeThePlugin(record);

    float values[kNumParameters];
    for (int i = 0; i < kNumParameters; ++i)
        values[i] = record.slots[i].normalised; // any float, NaN and infinities included
    const juce::String name = textFieldToString(record.name);
    fillStoredProgram(record, name.toStdString(), values);
    storeTextField(record.name2, name);
    useRecordLikeThePlugin(record);
    return 0;
}
