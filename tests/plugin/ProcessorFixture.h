// Shared helpers for the in-process processor tests: a processor whose data
// folder is a fresh temporary folder, and a view of its private state.
#pragma once

#include "core/ParameterStep.h"
#include "core/PluginProcessor.h"
#include "ReferencePath.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <memory>

using Processor = Zelvino_mk2AudioProcessor;

// Reaches the processor's private state; tests only.
struct ProcessorTestAccess
{
    static std::shared_mutex& engineLock(Processor& p) { return p.engineLock; }
    static std::atomic<bool>& engineBusy(Processor& p) { return p.engineBusy; }
    static TapeEchoHandle* engine(Processor& p) { return p.engine.get(); }
    static int holdLength(Processor& p) { return p.holdLength; }
    static int holdCounter(Processor& p) { return p.holdCounter; }
    static double lastHostBpm(Processor& p) { return p.lastHostBpm; }
    static int pendingStep(Processor& p, int index) { return p.pendingSteps[(size_t) index].load(); }
};

// A temporary data folder for one processor, removed with it.

class ProcessorTest : public ::testing::Test
{
protected:
    std::unique_ptr<Processor> makeProcessor()
    {
        return std::make_unique<Processor>(dataFolder.get());
    }

    static void setSteps(Processor& processor, const ParameterSteps& steps)
    {
        for (int i = 0; i < kNumParameters; ++i)
            processor.getXvqParameter(i)->setValue(valueOfStep(steps[(size_t) i], parameterInfo[i].max));
    }

    TempFolder dataFolder;
};
