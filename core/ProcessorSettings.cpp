// The global settings and the MIDI map, and their files.
#include "MidiMapFile.h"
#include "PluginProcessor.h"
#include "SettingsFile.h"

// Values from the file are held to their ranges, so the output gain is
// always one of the five levels.
void Zelvino_mk2AudioProcessor::loadSettings()
{
    const auto values = loadSettingsFile(juce::File(dataFolder + "Settings.xml"));
    for (int i = 0; i < kNumGlobalSettings; ++i)
        globalSettings[i].store(values[(size_t) i]);
    outputGain.store(outputGainForLevel(values[kOutputLevel]));
}

void Zelvino_mk2AudioProcessor::saveSettings()
{
    GlobalSettingValues values {};
    for (int i = 0; i < kNumGlobalSettings; ++i)
        values[(size_t) i] = globalSettings[i].load();
    saveSettingsFile(juce::File(dataFolder + "Settings.xml"), values);
}

int Zelvino_mk2AudioProcessor::getGlobalSetting(int index) const
{
    return juce::isPositiveAndBelow(index, kNumGlobalSettings) ? globalSettings[index].load() : 0;
}

void Zelvino_mk2AudioProcessor::setGlobalSetting(int index, int value)
{
    if (! juce::isPositiveAndBelow(index, kNumGlobalSettings))
        return;
    value = clampGlobalSetting(index, value);
    globalSettings[index].store(value);
    if (index == kOutputLevel)
        outputGain.store(outputGainForLevel(value));
}

bool Zelvino_mk2AudioProcessor::loadMidiMap(const juce::String& path)
{
    if (! juce::File::isAbsolutePath(path))
        return false;
    const auto update = readMidiMapFile(path);
    if (! update)
        return false;
    midiMap.apply(*update);
    return true;
}

bool Zelvino_mk2AudioProcessor::saveMidiMap(const juce::String& path)
{
    return juce::File::isAbsolutePath(path) && saveMidiMapFile(path, midiMap.getAll());
}

MidiMapEntry Zelvino_mk2AudioProcessor::getMidiMapEntry(int index) const
{
    return juce::isPositiveAndBelow(index, kNumParameters) ? midiMap.get(index) : MidiMapEntry {};
}

void Zelvino_mk2AudioProcessor::setMidiMapEntry(int index, const MidiMapEntry& entry)
{
    if (juce::isPositiveAndBelow(index, kNumParameters))
        midiMap.set(index, entry);
}

void Zelvino_mk2AudioProcessor::setMidiMapField(int index, MidiMapField field, int value)
{
    if (juce::isPositiveAndBelow(index, kNumParameters))
        midiMap.update(index, [&](MidiMapEntry& e) { setMidiMapEntryField(e, field, value); });
}

// The index is cleared first: a learn write that the audio thread begins
// from now on finds it cleared under the entry's writer flag and writes
// nothing, and one that holds the flag already finishes before the restore.
void Zelvino_mk2AudioProcessor::abortMidiLearn(int index, const MidiMapEntry& backup)
{
    midiLearnIndex.store(-1);
    setMidiMapEntry(index, backup);
}
