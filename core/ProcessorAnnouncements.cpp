// What the host hears of parameter values and program numbers that the
// processor sets itself: programs, a restored state and MIDI controllers.
//
// JUCE's VST3 client passes a notification to the host at once only on its
// message thread. From any other thread it keeps the value given with the
// notification and sends it as an output parameter change at the end of the
// next process call; the host hands that change back to the client's
// controller, which sets the parameter (or selects the program) to it.
// Notifications raised while the client is inside the host's own parameter
// or state call are dropped and do not replace a kept value. On Linux the
// host's thread is not JUCE's message thread until an editor is open, so a
// program applied there used to reach the host with the next block, after
// edits the host made in between, and set them back to the program's values;
// a program number kept from before a state load selected that program again.
//
// So nothing is announced from such a thread: the block announces it, with
// the value the parameter holds when the block ends, and the client sends it
// with the end of that same process call. On the message thread and in the
// block itself the client passes notifications on in time, so they go at once.
#include "PluginProcessor.h"

namespace
{
// Without a message manager there is no plug-in client to pass anything on
// late (a processor in a test program, for one).
bool onMessageThread()
{
    const auto* messageManager = juce::MessageManager::getInstanceWithoutCreating();
    return messageManager == nullptr || messageManager->isThisTheMessageThread();
}
} // namespace

void Zelvino_mk2AudioProcessor::setParameterFromPlugin(int index, float value)
{
    auto* parameter = parameters[(size_t) index];
    parameter->setValue(value);

    // The value that the parameter took, which may be held to its range.
    if (isBlockThread())
    {
        parameter->sendValueChangedMessageToListeners(parameter->getValue());
        blockAnnouncedValues = true;
    }
    else if (onMessageThread())
    {
        parameter->sendValueChangedMessageToListeners(parameter->getValue());
    }
    else
    {
        unannounced.mark(index);
    }
}

void Zelvino_mk2AudioProcessor::announceProgramChange()
{
    if (isBlockThread() || onMessageThread())
        updateHostDisplay(juce::AudioProcessorListener::ChangeDetails().withProgramChanged(true));
    else
        programUnannounced = true;
}

// Audio thread, at the end of a block. Hosts that pass output parameter
// changes only to their plug-in's controller (JUCE's among them) are then
// asked to read every value again.
void Zelvino_mk2AudioProcessor::announceToHost()
{
    const bool announced = unannounced.takeEach([this](int index) {
        auto* parameter = parameters[(size_t) index];
        parameter->sendValueChangedMessageToListeners(parameter->getValue());
    });

    if (programUnannounced.load(std::memory_order_relaxed) && programUnannounced.exchange(false))
        updateHostDisplay(juce::AudioProcessorListener::ChangeDetails().withProgramChanged(true));

    if (announced || blockAnnouncedValues)
        hostReread.request();
    blockAnnouncedValues = false;
}
