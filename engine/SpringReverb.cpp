/*
 * Builds the spring reverb for a sample rate: comb lengths and the output delay scale with the
 * rate, and the low-pass cut is 0.12 at 44.1 kHz, scaled by 44100 / rate.
 */
#include "SpringReverb.h"

#include <cmath>

namespace
{
// Comb k is rate / divisor[k] samples long.
constexpr float kCombDivisors[SpringReverb::kNumCombs] = { 132.0f, 111.0f, 92.0f, 87.0f, 83.0f, 74.0f, 70.0f, 68.0f };
} // namespace

// c = cos(2π · 7 / rate), the resonator's per-sample rotation; at 44.1 kHz it is just below 1.
ReverbResonator::ReverbResonator(float rate) : c(float(std::cos(double(7.0f * (6.2831855f / rate))))) {}

SpringReverb::SpringReverb(float rate)
    : ratio(44100.0f / rate), resonator(rate), highPassK(2.0f * std::sin(3769.9114f / rate)) // 600 Hz: 600 * 2 pi
{
    for (int k = 0; k < kNumCombs; ++k)
        combs[k].setLength(std::max(1, int(rate / kCombDivisors[k])));
    for (auto& comb : combs)
        comb.feedback = 0.98f;
    // 0.18 s of delay: 7938 samples at 44.1 kHz.
    outputDelay.setLength(int(rate * 0.18f));
    highPassStages = 2;
    for (int s = 0; s < highPassStages; ++s)
        highPassState[s] = 0.0f;
    lowPass.setFixed(ratio * 0.12f, 0.87f);
}

void SpringReverb::reset()
{
    for (auto& comb : combs)
        comb.clear();
    outputDelay.clear();
    for (int s = 0; s < highPassStages; ++s)
        highPassState[s] = 0.0f;
    lowPass.clear();
}
