#include "PluginProcessor.h"

Zelvino_mk2AudioProcessor::Zelvino_mk2AudioProcessor()
    : AudioProcessor(BusesProperties()
                         .withInput("Input", juce::AudioChannelSet::stereo())
                         .withOutput("Output", juce::AudioChannelSet::stereo()))
{
}

juce::AudioProcessorEditor* Zelvino_mk2AudioProcessor::createEditor()
{
    return new juce::GenericAudioProcessorEditor(*this);
}

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new Zelvino_mk2AudioProcessor();
}
