#include "PluginProcessor.h"
#include "ParameterStep.h"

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

// The value is kept exactly as given (hosts and programs may pass values
// outside 0..1); its step goes to the engine, which drops steps outside
// 0..127. The store is sequentially consistent so that an engine rebuild
// that reads the value can never miss a step that was dropped as busy.
void XvqParameter::setValue(float newValue)
{
    value.store(newValue);
    owner->setEngineParameter(getParameterIndex(), stepOfValue(max, newValue));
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
