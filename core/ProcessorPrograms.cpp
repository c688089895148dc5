// The host's view of the 128 programs, and the plug-in state.
#include "PluginProcessor.h"
#include "PluginState.h"
#include "ProgramFiles.h"

int Zelvino_mk2AudioProcessor::getNumPrograms()
{
    return kNumPrograms;
}
int Zelvino_mk2AudioProcessor::getCurrentProgram()
{
    return currentProgramIndex;
}

// Hosts, MIDI and saved states may name any number; only the bank's own
// indexes select a program. Within 200 ms after a state load only the index
// moves, so that a host selecting the program right after restoring does not
// overwrite the restored values.
//
// The host is told that the program changed (announceProgramChange), and
// nothing else: latency and parameter info never change here, and JUCE's
// plug-in clients answer a latency change by writing fields that the host
// reads on its own thread, which a program change by MIDI on the audio thread
// would race with.
void Zelvino_mk2AudioProcessor::setCurrentProgram(int index)
{
    if (! juce::isPositiveAndBelow(index, kNumPrograms) || index == currentProgramIndex.load())
        return;
    selectProgram(index);
}

void Zelvino_mk2AudioProcessor::reselectProgram(int index)
{
    if (juce::isPositiveAndBelow(index, kNumPrograms))
        selectProgram(index);
}

void Zelvino_mk2AudioProcessor::selectProgram(int index)
{
    currentProgramIndex = index;
    if (lastStateLoad.programMayApply(nowMs()))
        applyBankProgram(index);
    announceProgramChange();
}

const juce::String Zelvino_mk2AudioProcessor::getProgramName(int index)
{
    if (! juce::isPositiveAndBelow(index, kNumPrograms))
        return {};
    char name[sizeof(ProgramRecord::name)];
    {
        const juce::SpinLock::ScopedLockType guard(programLock);
        std::memcpy(name, bank[(size_t) index].name, sizeof(name));
    }
    return textFieldToString(name);
}

// Only the bank's name changes: not name2, not the edit buffer, not the file.
void Zelvino_mk2AudioProcessor::changeProgramName(int index, const juce::String& newName)
{
    if (! juce::isPositiveAndBelow(index, kNumPrograms))
        return;
    const auto name = withControlCharactersAsSpaces({ newName.toRawUTF8(), newName.getNumBytesAsUTF8() });
    const juce::SpinLock::ScopedLockType guard(programLock);
    writeTextField(bank[(size_t) index].name, name);
}

// The live parameter values (unsaved edits included), with the name of the
// program that was applied last.
void Zelvino_mk2AudioProcessor::getStateInformation(juce::MemoryBlock& destData)
{
    char name[sizeof(ProgramRecord::name)];
    {
        const juce::SpinLock::ScopedLockType guard(programLock);
        std::memcpy(name, currentProgram.name, sizeof(name));
    }
    ParameterValues values {};
    for (int i = 0; i < kNumParameters; ++i)
        values[(size_t) i] = parameters[(size_t) i]->getValue();
    writePluginState(textFieldToString(name), currentProgramIndex.load(), values, destData);
}

// The state's values go into the edit buffer, which is then applied: values
// that the state does not name keep what the edit buffer held. The bank is
// not changed. Every call opens a new 200 ms window, whatever the data holds.
//
// A state that names another program tells the host of the new number, like
// a selection does.
void Zelvino_mk2AudioProcessor::setStateInformation(const void* data, int sizeInBytes)
{
    lastStateLoad.stateLoaded(nowMs());
    deferredProgram.store(-1);

    const auto state = readPluginState(data, sizeInBytes);
    if (! state)
        return;

    bool programMoved = false;
    if (juce::isPositiveAndBelow(state->programNumber, kNumPrograms)) // any other number keeps the current index
        programMoved = currentProgramIndex.exchange(state->programNumber) != state->programNumber;

    const std::string_view name(state->programName.toRawUTF8(), state->programName.getNumBytesAsUTF8());
    {
        const juce::SpinLock::ScopedLockType guard(programLock);
        for (int i = 0; i < kNumParameters; ++i)
            if (const auto& step = state->steps[(size_t) i])
                currentProgram.slots[i].value = *step;
        writeTextField(currentProgram.name, name);
    }
    applyProgram(currentProgram);

    if (programMoved)
        announceProgramChange();
}
