// Bank images of any size and content, as a bank file's bytes would arrive.
#include "RecordChecks.h"

#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static auto bank = std::make_unique<ProgramBank>();
    if (readBankImage(data, size, *bank))
        for (const auto& record : *bank)
            useRecordLikeThePlugin(record);
    return 0;
}
