#include "ParameterStep.h"
#include "PluginProcessor.h"

#include <cmath>

using XvqParameter = Zelvino_mk2AudioProcessor::XvqParameter;

XvqParameter::XvqParameter(Zelvino_mk2AudioProcessor& ownerToUse, const ParameterInfo& row)
    : owner(&ownerToUse),
      max(row.max),
      value(valueOfStep(row.defaultValue, row.max)),
      defaultValue(valueOfStep(row.defaultValue, row.max)),
      id(row.id),
      name(row.name)
{
}

XvqParameter::~XvqParameter() = default;

float XvqParameter::getValue() const
{
    return value.load(std::memory_order_relaxed);
}

// Hosts may pass anything: NaN leaves the parameter as it was, any other value
// (infinities too) is held to 0..1, so that the host reads back and the state
// saves only values that a state can hold. A VST3 host gives each value twice,
// to the controller (where JUCE's client already holds it to 0..1, NaN aside)
// and in the audio stream; both must come to the same value, whichever lands
// last. A value
// other than the one given is announced (see announceHeldValue): the host
// still holds what it gave. The store is sequentially consistent so that an
// engine rebuild that reads the value can never miss a step that was dropped
// as busy.
void XvqParameter::setValue(float newValue)
{
    if (std::isnan(newValue))
    {
        hostsValue = false;
        owner->announceHeldValue(getParameterIndex());
        return;
    }
    const float held = heldToNormalisedRange(newValue);
    if (owner->isStaleHostEcho(getParameterIndex(), held))
    {
        hostsValue = false;
        owner->announceHeldValue(getParameterIndex());
        return;
    }
    store(held);
    hostsValue = held == newValue;
    if (held != newValue)
        owner->announceHeldValue(getParameterIndex());
}

void XvqParameter::setValueFromEditor(float newValue)
{
    if (std::isnan(newValue))
        return;
    const float held = heldToNormalisedRange(newValue);
    store(held);
    hostsValue = true; // told below
    sendValueChangedMessageToListeners(held);
}

// Values that the processor sets itself are finite and within range.
void XvqParameter::setValueFromPlugin(float newValue)
{
    hostsValue = false;
    store(heldToNormalisedRange(newValue));
}

void XvqParameter::store(float held)
{
    value.store(held);
    owner->setEngineParameter(getParameterIndex(), stepOfValue(max, held));
}

float XvqParameter::getDefaultValue() const
{
    return defaultValue;
}

juce::String XvqParameter::getName(int) const
{
    return name;
}

juce::String XvqParameter::getLabel() const
{
    return {};
}

// Pairs with the default getText (the normalised value with two decimals).
// A typed number outside 0..1 (or no number) must not become a value that
// the host would then store in its project, so the result is clamped.
float XvqParameter::getValueForText(const juce::String& text) const
{
    const auto typed = (float) text.getDoubleValue();
    if (! (typed > 0.0f))
        return 0.0f; // also NaN
    return typed < 1.0f ? typed : 1.0f;
}

bool XvqParameter::isMetaParameter() const
{
    return true;
}

juce::AudioProcessorParameter::Category XvqParameter::getCategory() const
{
    return genericParameter;
}

int XvqParameter::getStep() const noexcept
{
    return stepOfValue(max, getValue());
}
