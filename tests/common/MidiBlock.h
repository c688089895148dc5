// One block through a processor with MIDI, as a host's audio thread runs it.
// Shared by the in-process tests and the hosted ones (which build their own
// JUCE), so it depends on nothing but JUCE's processor interface.
#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <cstdint>
#include <vector>

using MidiBytes = std::vector<std::vector<uint8_t>>;

// A block of 64 samples of silence with the given messages at sample 0, 1,
// 2 ...; returns the MIDI that the block sends, as raw bytes in order.
inline MidiBytes runMidiBlock(juce::AudioProcessor& processor, const std::vector<juce::MidiMessage>& in = {})
{
    juce::AudioBuffer<float> buffer(2, 64);
    buffer.clear();
    juce::MidiBuffer midi;
    for (size_t i = 0; i < in.size(); ++i)
        midi.addEvent(in[i], (int) i);
    processor.processBlock(buffer, midi);
    MidiBytes out;
    for (const auto event : midi)
        out.emplace_back(event.data, event.data + event.numBytes);
    return out;
}
