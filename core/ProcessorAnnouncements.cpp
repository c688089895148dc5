// What the host hears of parameter values and program numbers that the
// processor sets itself: programs, a restored state and MIDI controllers.
// HostNotifier decides when; this file says where a change is made and how
// the plug-in client is reached.
//
// JUCE's VST3 client passes a notification to the host at once when it runs
// on its message thread: it calls the host's component handler, from inside
// whatever call the host is making (a host that holds a lock there waits for
// itself). From any other thread it keeps the value and sends it as an output
// parameter change at the end of the next process call; a program change
// from there makes the client ask the host to read every value again from its
// own message thread, which on Linux is not the host's until an editor is
// open, and may come before the client's controller has the new values. So a
// VST3 client hears of changes only at the end of a block and from the tick
// below, when the message thread is the host's.
#include "PluginProcessor.h"

namespace
{
// Short, since between a block that made values ready and the tick that
// passes them on, a host's new edit could still be overtaken.
constexpr int kHostUiTickMs = 10;

// Without a message manager there is no plug-in client to pass anything on
// late (a processor in a test program, for one).
bool onMessageThread()
{
    const auto* messageManager = juce::MessageManager::getInstanceWithoutCreating();
    return messageManager == nullptr || messageManager->isThisTheMessageThread();
}

// JUCE's Linux plug-in clients run the message loop on a thread of their own
// until a host's run loop takes it over (when an editor is attached); then
// the message thread is the host's UI thread, which the plug-in's JUCE did
// not start.
bool messageThreadIsTheHosts()
{
    return juce::Thread::getCurrentThread() == nullptr;
}
} // namespace

HostNotifier::Where Zelvino_mk2AudioProcessor::whereNow() const
{
    if (isBlockThread())
        return HostNotifier::Where::block;
    return onMessageThread() ? HostNotifier::Where::messageThread : HostNotifier::Where::otherThread;
}

void Zelvino_mk2AudioProcessor::setParameterFromPlugin(int index, float value)
{
    parameters[(size_t) index]->setValueFromPlugin(value);
    const auto where = whereNow();
    hostNotifier.valueSet(index, where);
    askForHostUiTick(where);
}

void Zelvino_mk2AudioProcessor::announceProgramChange()
{
    const auto where = whereNow();
    hostNotifier.programSet(where);
    askForHostUiTick(where);
}

// The host hears of a change soon after the call that made it has returned,
// not only at the next regular tick. The block leaves it to the tick: a
// message would have to be posted from the audio thread.
void Zelvino_mk2AudioProcessor::askForHostUiTick(HostNotifier::Where where)
{
    if (where != HostNotifier::Where::block && hostNotifier.getPolicy() == HostNotifier::Policy::hostUiThreadOnly)
        hostUiTicker.poke();
}

bool Zelvino_mk2AudioProcessor::isStaleHostEcho(int index, float value)
{
    if (hostNotifier.getPolicy() != HostNotifier::Policy::hostUiThreadOnly || isBlockThread())
        return false;
    const float current = parameters[(size_t) index]->getValue();
    // The audio stream (JUCE's client passes its values on before the block
    // begins, on the block's thread) is the host's own road, but for a value
    // of the plug-in's that it sends on late.
    if (std::this_thread::get_id() == lastBlockThread.load())
        return hostEchoGuard.isStaleRelay(index, value, current);
    const int64_t now = nowMs();
    if (hostEchoGuard.isEchoOfValuePassedOn(index, value, current, now))
        return true;
    // JUCE's hosts hand the controller their own edits on the message thread,
    // equal to a replaced value or not.
    return ! onMessageThread() && hostEchoGuard.isStaleEcho(index, value, current, now);
}

void Zelvino_mk2AudioProcessor::passValueOn(int index)
{
    auto* parameter = parameters[(size_t) index];
    const float value = parameter->getValue();
    // A VST3 client sends it in the audio stream inside the block and with
    // performEdit on the host's UI thread; the host may hand either back late.
    // A value the host gave itself is not sent: it knows it, and a copy it
    // hands back late could only be taken for its own later edit.
    const bool vst3 = hostNotifier.getPolicy() == HostNotifier::Policy::hostUiThreadOnly;
    const bool inBlock = isBlockThread();
    if (vst3)
    {
        if (parameter->holdsHostsValue())
            return;
        if (inBlock)
            hostEchoGuard.valuePassedOn(index, value, nowMs());
        else
            hostEchoGuard.valuePassedOnToHostUi(index, value);
    }
    parameter->sendValueChangedMessageToListeners(value);
    if (vst3 && ! inBlock)
        hostEchoGuard.valueReachedHostUi(index);
}

// Tells the client the program changed and nothing else: latency and
// parameter info never change here, and JUCE's plug-in clients answer a
// latency change by writing fields that the host reads on its own thread.
void Zelvino_mk2AudioProcessor::passProgramOn()
{
    updateHostDisplay(juce::AudioProcessorListener::ChangeDetails().withProgramChanged(true));
}

void Zelvino_mk2AudioProcessor::startHostUiTicks()
{
    if (hostNotifier.getPolicy() == HostNotifier::Policy::hostUiThreadOnly)
        hostUiTicker.start(kHostUiTickMs, [this] { hostNotifier.hostUiTick(messageThreadIsTheHosts(), nowMs()); });
}
