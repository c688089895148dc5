// What a hosted plug-in holds, read through the state the host saves: its
// program number and name and the step of every parameter. This is the
// plug-in's own view; the host's view is what its parameter objects report.
#pragma once

#include "HostedFixture.h"

#include <cstring>

struct PluginStateView
{
    juce::String programName;
    int programNumber = -1;
    ParameterSteps steps {};
};

// The plug-in's own state document inside what the host saves: for VST2 the
// chunk of the host's bank document (its bytes begin with the wrapper's
// magic), for VST3 the component's state inside the host's document.
inline std::unique_ptr<juce::XmlElement> pluginStateXml(juce::AudioPluginInstance& instance, bool vst3)
{
    juce::MemoryBlock saved;
    instance.getStateInformation(saved);
    if (! vst3)
    {
        const auto* bytes = static_cast<const char*>(saved.getData());
        const auto size = (int) saved.getSize();
        for (int at = 0; at + 4 <= size; ++at)
            if (std::memcmp(bytes + at, "VC2!", 4) == 0)
                return juce::AudioProcessor::getXmlFromBinary(bytes + at, size - at);
        return nullptr;
    }

    const auto hostState = juce::AudioProcessor::getXmlFromBinary(saved.getData(), (int) saved.getSize());
    if (hostState == nullptr || hostState->getChildByName("IComponent") == nullptr)
        return nullptr;
    juce::MemoryBlock component;
    component.fromBase64Encoding(hostState->getChildByName("IComponent")->getAllSubText());
    return juce::AudioProcessor::getXmlFromBinary(component.getData(), (int) component.getSize());
}

inline PluginStateView pluginStateView(juce::AudioPluginInstance& instance, bool vst3)
{
    PluginStateView view;
    const auto xml = pluginStateXml(instance, vst3);
    EXPECT_NE(xml, nullptr);
    if (xml == nullptr)
        return view;
    if (const auto* program = xml->getChildByName("PROGRAM"))
    {
        view.programName = program->getStringAttribute("NAME");
        view.programNumber = program->getIntAttribute("NUMBER", -1);
    }
    int i = 0;
    for (const auto* param : xml->getChildWithTagNameIterator("PARAM"))
        if (i < kNumParameters)
            view.steps[(size_t) i++] = param->getIntAttribute("ValueMidi");
    EXPECT_EQ(i, kNumParameters);
    return view;
}

// The host's own copies of the parameter values, as steps.
inline ParameterSteps hostSteps(juce::AudioPluginInstance& instance)
{
    ParameterSteps steps {};
    const auto& parameters = instance.getParameters();
    for (int i = 0; i < kNumParameters; ++i)
        steps[(size_t) i] = stepOfValue(parameterInfo[i].max, parameters[i]->getValue());
    return steps;
}
