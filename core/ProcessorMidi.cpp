// Incoming MIDI (program changes, MIDI learn, controllers moving parameters)
// and the controller echo of parameter changes.
#include "PluginProcessor.h"

// Audio thread, inside the block, once per incoming event in buffer order.
void Zelvino_mk2AudioProcessor::handleIncomingMidi(const juce::MidiMessage& message)
{
    if (engineBusy.load() || message.getRawDataSize() < 2)
        return;

    const auto* bytes = message.getRawData();
    const int status = bytes[0];

    if ((status & 0xF0) == 0xC0)
    {
        if (globalSettings[kReceiveMidiProgram].load(std::memory_order_relaxed) != 0)
            setCurrentProgram(bytes[1]);
        return;
    }

    if ((status & 0xF0) != 0xB0 || message.getRawDataSize() < 3)
        return;

    const int channel = (status & 0x0F) + 1;
    const int controller = bytes[1];
    const int controllerValue = bytes[2];

    // Read once: the menu may end learning meanwhile, and both values must
    // go to the one entry read here. The write checks again, as the entry's
    // only writer, that learning of this entry still lasts, so that it can
    // never land after the menu's restore on Abort.
    const int learnIndex = midiLearnIndex.load();
    if (juce::isPositiveAndBelow(learnIndex, kNumParameters))
    {
        MidiMapEntry learned {};
        const auto stillLearning = [this, learnIndex] { return midiLearnIndex.load() == learnIndex; };
        if (midiMap.tryLearn(learnIndex, controller, channel, stillLearning, learned)
            == MidiMapStore::LearnResult::written)
            blockMidiMap.remember(learnIndex, learned);
    }

    blockMidiMap.forEachControlledParameter(controller, channel, controllerValue, [this](int index, int step) {
        setParameterFromPlugin(index, float(step) / 127.0f);
    });
}

// A parameter with a controller assigned echoes its step (not a controller
// value scaled back through the window). Changes made inside the block leave
// with it, all others with the next block. The block uses its own copies of
// the entries, so that it never waits for a writer of the map.
void Zelvino_mk2AudioProcessor::queueControllerEcho(int index, int step)
{
    const MidiMapEntry entry = isBlockThread() ? blockMidiMap.entry(index) : midiMap.get(index);
    if (const auto echo = controllerEcho(entry, step))
        queueOutgoingMidi(juce::MidiMessage((*echo)[0], (*echo)[1], (*echo)[2]));
}
