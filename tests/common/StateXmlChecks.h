// What a saved state must hold whatever the host set before: for every
// parameter, a ValueFloat that is a plain number in 0..1 and the ValueMidi
// step expected, so that a state reader takes it back.
#pragma once

#include "ReferencePath.h"

#include <juce_core/juce_core.h>

#include <gtest/gtest.h>

inline void expectStateHoldsReadableSteps(const juce::XmlElement& state, const ParameterSteps& steps)
{
    int i = 0;
    for (const auto* param : state.getChildWithTagNameIterator("PARAM"))
    {
        if (i < kNumParameters)
        {
            const auto valueFloat = param->getStringAttribute("ValueFloat");
            const int valueMidi = param->getIntAttribute("ValueMidi", -1);
            EXPECT_TRUE(valueFloat.containsOnly("0123456789.")) << parameterInfo[i].id << " " << valueFloat;
            EXPECT_TRUE(valueMidi >= 0 && valueMidi <= parameterInfo[i].max) << parameterInfo[i].id << " " << valueMidi;
            EXPECT_EQ(valueMidi, steps[(size_t) i]) << parameterInfo[i].id;
        }
        ++i;
    }
    EXPECT_EQ(i, kNumParameters);
}
