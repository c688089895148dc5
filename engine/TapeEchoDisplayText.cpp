// The text shown for a parameter value: next to a knob, as an edit-panel
// suffix and to the host.
#include "ModeTable.h"
#include "TapeEchoEngine.h"
#include "TempoDivision.h"

#include <cstdio>

namespace
{
// Truncates toward zero like int(v), but gives INT32_MIN for a value outside
// the int range or a NaN (what the processor's conversion yields there)
// instead of undefined behaviour: normalised values from a state file are not
// range-checked.
int32_t truncateToInt(float v)
{
    if (v > -2147483648.0f && v < 2147483648.0f)
        return int32_t(v);
    return INT32_MIN;
}
} // namespace

void TapeEchoEngine::getParameterText(int index, float normalisedValue, char* out) const
{
    const float x = normalisedValue;
    const int size = kParameterTextSize;
    out[0] = '\0';

    switch (index)
    {
    case kDrySwitch:
    case kMains:
    case kSyncSwitch: std::snprintf(out, size, "%s", x > 0.0f ? "ON" : "OFF"); return;
    case kModeSelect:
    {
        const int32_t row = truncateToInt(x * 11.0f);
        if (row >= 0 && row < kNumModes)
            std::snprintf(out, size, "%s", modeTable[row].name);
        return;
    }
    case kRepeatRate: break;
    case kHumFrequency: std::snprintf(out, size, "%s", x > 0.0f ? "60 Hz" : "50 Hz"); return;
    case kMotorLag: std::snprintf(out, size, "%2.1f sec", double(x * 20.0f + 10.0f)); return;
    case kTapeLength: std::snprintf(out, size, "%1.1f meters", double(x * 3.0f + 1.0f)); return;
    case kEraseHeadAzimuth:
    case kWriteHeadAzimuth:
    case kHead1Azimuth:
    case kHead2Azimuth:
    case kHead3Azimuth:
    case kHead4Azimuth: std::snprintf(out, size, "%1.1f degrees", double(x * 10.0f - 5.0f)); return;
    case kStereoWidth: std::snprintf(out, size, "%2.1f ms", double(x * 50.0f)); return;
    default: std::snprintf(out, size, "%d%%", int(truncateToInt(x * 100.0f))); return;
    }

    // Repeat rate: the tempo and division in sync mode, otherwise the delays of
    // the sounding heads at the motor's target speed.
    if (syncOn.load(std::memory_order_relaxed))
    {
        const int32_t row = truncateToInt(x * 15.0f);
        if (row >= 0 && row < kNumTempoDivisions)
            std::snprintf(out, size, "Tempo: %3.2f - Division: %s", double(tempo.load(std::memory_order_relaxed)),
                          tempoDivisions[row].name);
        return;
    }
    const float s = 1.0f - x * 0.6386037f;
    const double h1 = double(s * 165.0f);
    const double h2 = double(s * 325.0f);
    const double h3 = double(s * 487.0f);
    switch (mode.load(std::memory_order_relaxed))
    {
    case 0:
    case 4: std::snprintf(out, size, "H1 = %3.0f ms", h1); break;
    case 1:
    case 5: std::snprintf(out, size, "H2 = %3.0f ms", h2); break;
    case 2:
    case 6: std::snprintf(out, size, "H3 = %3.0f ms", h3); break;
    case 3:
    case 8: std::snprintf(out, size, "H2 = %3.0f ms - H3 = %3.0f ms", h2, h3); break;
    case 7: std::snprintf(out, size, "H1 = %3.0f ms - H2 = %3.0f ms", h1, h2); break;
    case 9: std::snprintf(out, size, "H1 = %3.0f ms - H3 = %3.0f ms", h1, h3); break;
    case 10:
    case 11: std::snprintf(out, size, "H1 = %3.0f ms - H2 = %3.0f ms - H3 = %3.0f ms", h1, h2, h3); break;
    default: break; // a mode step beyond the table: empty text
    }
}
