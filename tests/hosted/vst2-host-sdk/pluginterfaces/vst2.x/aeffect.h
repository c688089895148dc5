// JUCE's VST2 hosting includes the SDK's header names: see fst-eight-speakers.h.
#pragma once
#include "fst-eight-speakers.h"
