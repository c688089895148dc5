// Debian's fst declarations, for hosting VST2 plug-ins with JUCE. Two of
// fst's structures are smaller than the ones that JUCE's code (on both sides
// of the plug-in interface) was written for, and the host allocates them:
// - VstSpeakerArrangement: fst ends it with an open-ended speakers[] array,
//   while JUCE's host code sizes its speaker buffers for a fixed eight
//   speakers and fills up to eight of them; with fst's declaration a hosted
//   plug-in corrupts the heap or hangs.
// - VstPinProperties: fst omits the 48 reserved bytes at its end, and JUCE's
//   plug-in code writes one byte past shortLabel into them.
// fst's declarations are therefore renamed out of the way and the full
// layouts take their place. JUCE includes this inside its own namespace, so
// no system header may be included here.
#pragma once

#define VstSpeakerArrangement FstOpenEndedSpeakerArrangement
#define VstPinProperties FstShortPinProperties
#include <pluginterfaces/fst/aeffectx.h>
#undef VstSpeakerArrangement
#undef VstPinProperties

struct VstSpeakerArrangement
{
    int type;
    int numChannels;
    VstSpeakerProperties speakers[8];
};

struct VstPinProperties
{
    char label[64];
    int flags;
    int arrangementType;
    char shortLabel[8];
    char future[48];
};

static_assert(sizeof(VstSpeakerProperties) == 112, "speaker properties as plug-ins lay them out");
static_assert(sizeof(VstSpeakerArrangement) == 904, "the eight-speaker arrangement that JUCE's host code fills");
static_assert(sizeof(FstOpenEndedSpeakerArrangement) == sizeof(VstSpeakerArrangement) - 8 * sizeof(VstSpeakerProperties),
              "the same head as fst's declaration");
static_assert(sizeof(VstPinProperties) == 128, "pin properties with their reserved tail");
static_assert(sizeof(FstShortPinProperties) == sizeof(VstPinProperties) - 48, "the same fields as fst's declaration");
