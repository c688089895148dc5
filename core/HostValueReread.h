// Asks a VST3 host to read every parameter value again from the plug-in
// (IComponentHandler::restartComponent with kParamValuesChanged), from the
// message thread, after a block announced values: JUCE's VST3 client hands
// them to the host at the end of the block, and some hosts (JUCE's own among
// them) pass such changes to the plug-in's controller only and refresh their
// own view of the parameters when asked to read them again. The request is
// answered a few polls after it is seen, once such a host has passed the
// block's changes on to the controller.
//
// Needs the host's component handler, which JUCE's VST3 client gives to the
// processor through VST3ClientExtensions; without one (VST2, standalone,
// hosts that connect later) requests do nothing.
//
// Threads: the audio thread only sets and reads atomics. The handler is used
// on the message thread only, under a lock that the destructor also takes,
// and the timer's state is released on the message thread, so a timer
// callback that is running while the processor is destroyed on another
// thread finishes safely.
#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

class HostValueReread
{
public:
    HostValueReread();
    ~HostValueReread();

    // Host or message thread, from VST3ClientExtensions::setIComponentHandler.
    void setComponentHandler(Steinberg::FUnknown* handler);

    // Audio thread, at the end of a block that announced values. Requests
    // made before the timer runs are answered once.
    void request() noexcept;

private:
    struct Shared;
    std::shared_ptr<Shared> shared;

    JUCE_DECLARE_NON_COPYABLE(HostValueReread)
};
