// The host's view of the 128 programs and the plug-in state. For now the
// program number is kept and nothing else: the bank and the state document
// are built on top of this.
#include "PluginProcessor.h"

int Zelvino_mk2AudioProcessor::getNumPrograms() { return kNumPrograms; }
int Zelvino_mk2AudioProcessor::getCurrentProgram() { return currentProgramIndex; }

void Zelvino_mk2AudioProcessor::setCurrentProgram(int index)
{
    if (index == currentProgramIndex)
        return;
    currentProgramIndex = index;
}

const juce::String Zelvino_mk2AudioProcessor::getProgramName(int) { return {}; }
void Zelvino_mk2AudioProcessor::changeProgramName(int, const juce::String&) {}
void Zelvino_mk2AudioProcessor::getStateInformation(juce::MemoryBlock&) {}
void Zelvino_mk2AudioProcessor::setStateInformation(const void*, int) {}
