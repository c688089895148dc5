// JUCE's VST2 hosting includes the SDK's header names: see fst-for-hosting.h.
#pragma once
#include "fst-for-hosting.h"
