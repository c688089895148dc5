// The audio path written out independently of the processor, for tests to
// compare against: an engine driven directly with the same steps, run on one
// host sample in every holdLength + 1 and held in between, then output gain
// and soft clip. Plain C++ (no JUCE), so plug-in hosting tests can use it.
#pragma once

#include "EngineRate.h"
#include "ParameterInfo.h"
#include "SoftClip.h"
#include "TapeEchoHandle.h"

#include <xmmintrin.h>

#include <array>

using ParameterSteps = std::array<int, kNumParameters>;

inline ParameterSteps defaultSteps()
{
    ParameterSteps steps {};
    for (int i = 0; i < kNumParameters; ++i)
        steps[(size_t) i] = parameterInfo[i].defaultValue;
    return steps;
}

// Settings under which the engine draws no random numbers that reach its
// output (no flutter, no dropouts), so two engines built apart play alike;
// the other steps move away from the defaults so that a lost step shows.
inline ParameterSteps deterministicSteps()
{
    auto steps = defaultSteps();
    steps[kMotorFlutter] = 0;
    steps[kTapeQuality] = 127;
    steps[kInputLeft] = 90;
    steps[kInputRight] = 40;
    steps[kModeSelect] = 10;
    steps[kRepeatRate] = 100;
    steps[kIntensity] = 90;
    steps[kTreble] = 100;
    steps[kStereoWidth] = 60;
    return steps;
}

class ReferencePath
{
public:
    ReferencePath(double hostRate, const ParameterSteps& steps, float gainToUse = 1.0f)
        : engine(engineRateFor(hostRate)), holdLength(holdLengthFor(hostRate, engineRateFor(hostRate))), gain(gainToUse)
    {
        for (int i = 0; i < kNumParameters; ++i)
            engine.setParameter(i, steps[(size_t) i]);
    }

    // In place. right == nullptr: one channel, the engine hears it on both
    // inputs and only the left output is kept.
    void process(float* left, float* right, int numSamples)
    {
        const unsigned savedCsr = _mm_getcsr();
        _mm_setcsr(savedCsr | 0x8040); // flush denormals, as the processor's block does

        for (int i = 0; i < numSamples; ++i)
        {
            if (counter == 0)
            {
                heldLeft = left[i];
                heldRight = right != nullptr ? right[i] : left[i];
                engine.processSample(&heldLeft, &heldRight);
                heldLeft = softClip(heldLeft * gain);
                heldRight = softClip(heldRight * gain);
            }
            counter = counter >= holdLength ? 0 : counter + 1;
            left[i] = heldLeft;
            if (right != nullptr)
                right[i] = heldRight;
        }

        _mm_setcsr(savedCsr);
    }

    TapeEchoHandle engine;

private:
    int holdLength;
    float gain;
    int counter = 0;
    float heldLeft = 0.0f;
    float heldRight = 0.0f;
};
