// Programs and the bank: applying records, the bank file in the data folder,
// init records, storing, and program and bank files of the user's choice.
// Records are copied under the program lock, one at a time; files are read
// and written outside it, from copies.
#include "FileReplacement.h"
#include "ParameterStep.h"
#include "PluginProcessor.h"
#include "ProgramFiles.h"

#include <BinaryData.h>

#include <memory>

namespace
{
// Paths come from the editor's file choosers and the data folder: full
// paths. Anything else is treated like a file that is not there.
juce::File fileAtPath(const juce::String& path)
{
    return juce::File::isAbsolutePath(path) ? juce::File(path) : juce::File();
}

std::unique_ptr<ProgramBank> factoryBank()
{
    auto factory = std::make_unique<ProgramBank>();
    readBankImage(BinaryData::Zelvinomk2_Factory_ZelvinoBank, (size_t) BinaryData::Zelvinomk2_Factory_ZelvinoBankSize,
                  *factory);
    return factory;
}
} // namespace

// Copies source (a bank record, the edit buffer or a caller's own record)
// into the edit buffer and into applied. The audio thread only tries the
// lock and gets false when another thread holds it.
bool Zelvino_mk2AudioProcessor::takeProgram(const ProgramRecord& source, ProgramRecord& applied)
{
    const auto copy = [&] {
        if (&source != &currentProgram)
            currentProgram = source;
        applied = currentProgram;
    };

    if (isBlockThread())
    {
        const juce::SpinLock::ScopedTryLockType guard(programLock);
        if (! guard.isLocked())
            return false;
        copy();
        return true;
    }

    const juce::SpinLock::ScopedLockType guard(programLock);
    copy();
    return true;
}

void Zelvino_mk2AudioProcessor::applyProgram(const ProgramRecord& record)
{
    ProgramRecord applied;
    if (takeProgram(record, applied))
        setParametersFrom(applied);
}

// A program change by MIDI that finds the lock taken waits for the next
// block instead of waiting for the lock.
void Zelvino_mk2AudioProcessor::applyBankProgram(int index)
{
    ProgramRecord applied;
    if (takeProgram(bank[(size_t) index], applied))
        setParametersFrom(applied);
    else
        deferredProgram.store(index);
}

// Start of a block: a deferred program is applied unless another program
// has been selected, or a state loaded, since.
void Zelvino_mk2AudioProcessor::applyDeferredProgram()
{
    if (deferredProgram.load(std::memory_order_relaxed) < 0)
        return;
    const int index = deferredProgram.exchange(-1);
    if (index >= 0 && index == currentProgramIndex.load() && lastStateLoad.programMayApply(nowMs()))
        applyBankProgram(index);
}

// Every parameter to its default, then to the value of each slot that names
// it, in slot order; the host hears every step.
void Zelvino_mk2AudioProcessor::setParametersFrom(const ProgramRecord& record)
{
    hostEchoGuard.programApplying([this](int index) { return parameters[(size_t) index]->getValue(); }, nowMs());
    const HostNotifier::SettingValues settingValues(hostNotifier);
    const auto set = [this](int index, int32_t step) {
        setParameterFromPlugin(index, valueOfStep(step, parameterInfo[index].max));
    };

    for (int i = 0; i < kNumParameters; ++i)
        set(i, parameterInfo[i].defaultValue);
    forEachSlotAssignment(record, set);
    hostEchoGuard.programApplied();
}

void Zelvino_mk2AudioProcessor::replaceBank(const ProgramBank& source)
{
    for (size_t n = 0; n < source.size(); ++n)
    {
        const juce::SpinLock::ScopedLockType guard(programLock);
        bank[n] = source[n];
    }
}

ProgramRecord Zelvino_mk2AudioProcessor::getBankProgram(int index)
{
    if (! juce::isPositiveAndBelow(index, kNumPrograms))
        return makeEmptyRecord();
    const juce::SpinLock::ScopedLockType guard(programLock);
    return bank[(size_t) index];
}

ProgramRecord Zelvino_mk2AudioProcessor::getCurrentProgramRecord()
{
    const juce::SpinLock::ScopedLockType guard(programLock);
    return currentProgram;
}

// The bank file is not rewritten; program 0 of the new bank is applied, also
// when program 0 was current before.
bool Zelvino_mk2AudioProcessor::loadBank(const juce::String& path)
{
    auto loaded = std::make_unique<ProgramBank>();
    if (! readBankFile(fileAtPath(path), *loaded))
        return false;

    replaceBank(*loaded);
    reselectProgram(0);
    return true;
}

// Slots 39 to 255 and the reserved bytes are zeroed in memory as well as in
// the file; the file is written from a copy.
bool Zelvino_mk2AudioProcessor::saveBank(const juce::String& path)
{
    const auto file = fileAtPath(path);
    if (! makeFolderFor(file))
        return false;

    auto copy = std::make_unique<ProgramBank>();
    for (size_t n = 0; n < bank.size(); ++n)
    {
        const juce::SpinLock::ScopedLockType guard(programLock);
        clearUnusedRecordBytes(bank[n]);
        (*copy)[n] = bank[n];
    }
    return writeFileReplacing(file, copy->data(), kBankBytes);
}

// The factory bank replaces the bank when forced, or when the bank file is
// missing or no bank. A bank file that is there but damaged or of the wrong
// size is moved aside (".bak") first and never written over: it may still
// hold the user's programs. Unless forced, the factory bank only ever takes a
// free name: a file that another process puts there meanwhile (another
// instance storing a program, the user copying a bank in) is never replaced
// but looked at like the one found at first, and a valid bank is taken as it
// is, without writing it again.
bool Zelvino_mk2AudioProcessor::initialiseBank(bool force)
{
    const auto file = fileAtPath(bankFile);
    const auto factory = factoryBank();
    if (force)
    {
        replaceBank(*factory);
        return saveBank(bankFile);
    }

    // Each round ends in a bank taken, or a name found taken by a file that
    // arrived meanwhile; a few rounds suffice unless another process keeps
    // putting damaged files there, and then the factory bank stays in memory.
    constexpr int kRounds = 8;
    clearUnusedBankBytes(*factory); // as saveBank writes it
    auto fromFile = std::make_unique<ProgramBank>();
    for (int round = 0; round < kRounds; ++round)
    {
        // Looked at before reading: a bank that another instance writes
        // meanwhile appears whole (it replaces the target), never as damage.
        const bool wasThere = file.exists() || file.isSymbolicLink(); // a dangling link too
        if (readBankFile(file, *fromFile))
        {
            replaceBank(*fromFile);
            return true;
        }
        if (wasThere && ! keepFileAside(file))
            break;
        if (! makeFolderFor(file))
            break;

        switch (createFileContent(file, factory->data(), kBankBytes))
        {
        case NewFileResult::created: replaceBank(*factory); return true;
        case NewFileResult::nameTaken: continue;
        case NewFileResult::failed: replaceBank(*factory); return false;
        }
    }
    replaceBank(*factory);
    return false;
}

void Zelvino_mk2AudioProcessor::makeInitProgram(ProgramRecord& out, int number) const
{
    out = ::makeInitProgram(number);
}

bool Zelvino_mk2AudioProcessor::resetBankToInit()
{
    for (int n = 0; n < kNumPrograms; ++n)
    {
        const ProgramRecord init = ::makeInitProgram(n);
        const juce::SpinLock::ScopedLockType guard(programLock);
        bank[(size_t) n] = init;
    }
    return saveBank(bankFile);
}

// The live values under a new name; the edit buffer and the parameters stay,
// and the host is not told.
bool Zelvino_mk2AudioProcessor::storeProgramToSlot(int slot, const juce::String& name)
{
    if (! juce::isPositiveAndBelow(slot, kNumPrograms))
        return false;
    currentProgramIndex = slot;

    float values[kNumParameters];
    for (int i = 0; i < kNumParameters; ++i)
        values[i] = parameters[(size_t) i]->getValue();
    const auto utf8 = withControlCharactersAsSpaces({ name.toRawUTF8(), name.getNumBytesAsUTF8() });
    {
        const juce::SpinLock::ScopedLockType guard(programLock);
        fillStoredProgram(bank[(size_t) slot], utf8, values);
    }
    return saveBank(bankFile);
}

// The imported program lives in the edit buffer and the parameters; the bank
// and the program index stay.
bool Zelvino_mk2AudioProcessor::importProgramFile(const juce::String& path)
{
    ProgramRecord record;
    if (! readProgramFile(fileAtPath(path), record))
        return false;
    applyProgram(record);
    return true;
}

// Writes the bank's record of the current program: not the edit buffer, not
// the live values.
bool Zelvino_mk2AudioProcessor::exportProgramFile(const juce::String& path)
{
    const int index = currentProgramIndex.load();
    const auto file = fileAtPath(path);
    if (! juce::isPositiveAndBelow(index, kNumPrograms) || ! makeFolderFor(file))
        return false;

    const ProgramRecord record = getBankProgram(index);
    return writeFileReplacing(file, &record, sizeof(record));
}
