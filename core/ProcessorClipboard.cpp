// The program clipboard: one record beside the bank, filled and read on the
// message thread, copied whole under the program lock like every record.
#include "PluginProcessor.h"

// The stored program of the current slot, not the edited values.
void Zelvino_mk2AudioProcessor::copyProgramToClipboard()
{
    const int index = currentProgramIndex.load();
    if (! juce::isPositiveAndBelow(index, kNumPrograms))
        return;
    const juce::SpinLock::ScopedLockType guard(programLock);
    programClipboard = bank[(size_t) index];
    clipboardValid = true;
}

// The copied program becomes the edit buffer and sets the parameters; the
// bank and the program index stay.
bool Zelvino_mk2AudioProcessor::pasteProgramFromClipboard()
{
    ProgramRecord record;
    {
        const juce::SpinLock::ScopedLockType guard(programLock);
        if (! clipboardValid)
            return false;
        record = programClipboard;
    }
    applyProgram(record);
    return true;
}
