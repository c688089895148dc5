// JUCE's VST2 client includes the SDK's header names; Debian's fst-dev
// provides compatible declarations under its own name.
#pragma once
#include <pluginterfaces/fst/aeffect.h>
