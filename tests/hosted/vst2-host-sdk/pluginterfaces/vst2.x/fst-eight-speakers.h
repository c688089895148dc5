// Debian's fst declarations, for hosting VST2 plug-ins with JUCE. fst
// declares VstSpeakerArrangement with an open-ended speakers[] array, while
// JUCE's hosting code sizes its speaker buffers for a fixed eight speakers and
// fills up to eight of them; with fst's declaration those buffers are too
// small and a hosted plug-in corrupts the heap or hangs. fst's declaration is
// therefore renamed out of the way and the eight-speaker layout takes its
// place. JUCE includes this inside its own namespace, so no system header may
// be included here.
#pragma once

#define VstSpeakerArrangement FstOpenEndedSpeakerArrangement
#include <pluginterfaces/fst/aeffectx.h>
#undef VstSpeakerArrangement

struct VstSpeakerArrangement
{
    int type;
    int numChannels;
    VstSpeakerProperties speakers[8];
};

static_assert(sizeof(VstSpeakerProperties) == 112, "speaker properties as plug-ins lay them out");
static_assert(sizeof(VstSpeakerArrangement) == 904, "the eight-speaker arrangement that JUCE's host code fills");
static_assert(sizeof(FstOpenEndedSpeakerArrangement) == sizeof(VstSpeakerArrangement) - 8 * sizeof(VstSpeakerProperties),
              "the same head as fst's declaration");
