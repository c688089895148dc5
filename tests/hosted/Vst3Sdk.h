// The VST3 SDK's interfaces as the hosted tests use them: the headers that
// JUCE ships, with the SDK's example host context (compiled into this program
// by JUCE's hosting code) ahead of JUCE's list, which undefines the SDK's
// object macros at its end.
#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <public.sdk/source/vst/hosting/hostclasses.h>
#define JUCE_VST3HEADERS_INCLUDE_HEADERS_ONLY 1
#include <juce_audio_processors/format_types/juce_VST3Headers.h>
