// Shared helpers for the in-process processor tests: a processor whose data
// folder is a fresh temporary folder, and a view of its private state.
#pragma once

#include "MidiBlock.h"
#include "OfflineUpdateCheck.h"
#include "ReferencePath.h"
#include "TempFolder.h"
#include "core/ParameterStep.h"
#include "core/PluginProcessor.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <vector>

using Processor = Zelvino_mk2AudioProcessor;

// Reaches the processor's private state; tests only.
struct ProcessorTestAccess
{
    static std::shared_mutex& engineLock(Processor& p) { return p.engineLock; }
    static std::atomic<bool>& engineBusy(Processor& p) { return p.engineBusy; }
    static TapeEchoHandle* engine(Processor& p) { return p.engine.get(); }
    static int enginesBuilt(Processor& p) { return p.enginesBuilt; }
    static int holdLength(Processor& p) { return p.holdLength; }
    static int holdCounter(Processor& p) { return p.holdCounter; }
    static double lastHostBpm(Processor& p) { return p.lastHostBpm; }
    static int pendingStep(Processor& p, int index) { return p.pendingSteps[(size_t) index].load(); }
    static juce::SpinLock& programLock(Processor& p) { return p.programLock; }
    static void setClock(Processor& p, int64_t (*clock)()) { p.clockMs = clock; }
    static UpdateCheck& updateCheck(Processor& p) { return *p.updateCheck; }
};

// A clock that tests move by hand, for the 200 ms rule.
struct ManualClock
{
    static inline std::atomic<int64_t> nowMs { 1000000 };
    static int64_t read() { return nowMs.load(); }
    static void advance(int64_t ms) { nowMs += ms; }
};

// A processor in the given data folder whose update check stays on the machine.
inline std::unique_ptr<Processor> newProcessor(const juce::File& dataFolder)
{
    return std::make_unique<Processor>(dataFolder, offlineUpdateCheck(dataFolder));
}

// A temporary data folder for one processor, removed with it.
class ProcessorTest : public ::testing::Test
{
protected:
    std::unique_ptr<Processor> makeProcessor() { return newProcessor(dataFolder.get()); }

    juce::File dataFile(const char* name) const { return dataFolder.file(name); }

    static MidiBytes runBlock(Processor& processor, const std::vector<juce::MidiMessage>& in = {})
    {
        return runMidiBlock(processor, in);
    }

    static ParameterSteps stepsOf(Processor& processor)
    {
        ParameterSteps steps {};
        for (int i = 0; i < kNumParameters; ++i)
            steps[(size_t) i] = processor.getXvqParameter(i)->getStep();
        return steps;
    }

    static void setSteps(Processor& processor, const ParameterSteps& steps)
    {
        for (int i = 0; i < kNumParameters; ++i)
            processor.getXvqParameter(i)->setValue(valueOfStep(steps[(size_t) i], parameterInfo[i].max));
    }

    TempFolder dataFolder;
};
