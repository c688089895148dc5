// Plug-in states of any content, handed to a processor as a host hands them
// over. Whatever they hold, the program index stays within the bank and the
// state written afterwards reads back.
#include "OfflineUpdateCheck.h"
#include "PluginProcessor.h"
#include "PluginState.h"
#include "TempFolder.h"

#include <climits>
#include <cstdlib>
#include <memory>

namespace
{
struct Harness
{
    TempFolder folder { "zelvino-fuzz-state-" };
    std::unique_ptr<Zelvino_mk2AudioProcessor> processor =
        std::make_unique<Zelvino_mk2AudioProcessor>(folder.get(), offlineUpdateCheck(folder.get()));
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static Harness harness;
    auto& processor = *harness.processor;

    processor.setStateInformation(data, int(size < size_t(INT_MAX) ? size : size_t(INT_MAX)));
    if (! juce::isPositiveAndBelow(processor.getCurrentProgram(), kNumPrograms))
        std::abort();

    juce::MemoryBlock written;
    processor.getStateInformation(written);
    const auto state = readPluginState(written.getData(), int(written.getSize()));
    if (! state || state->programNumber != processor.getCurrentProgram())
        std::abort();
    for (const auto& step : state->steps)
        if (! step)
            std::abort();
    return 0;
}
