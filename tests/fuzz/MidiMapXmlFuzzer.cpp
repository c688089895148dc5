// MidiMap.xml texts of any content; whatever entries they give, every
// controller message maps to a step in 0..127 and no echo leaves the MIDI range.
#include "MidiMapFile.h"
#include "MidiMapStore.h"
#include "XmlFiles.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const auto update = readMidiMapXml(xmlTextFromBytes(data, size));
    if (! update)
        return 0;

    static MidiMapStore store;
    store.apply(*update);
    for (int i = 0; i < kNumParameters; ++i)
    {
        const MidiMapEntry e = store.get(i);
        for (const int value : { 0, 1, 63, 64, 126, 127 })
        {
            const auto action = controllerAction(e, e.cc, e.channel == 0 ? 1 : e.channel, value);
            if (action.kind == ControllerAction::setStep && (action.step < 0 || action.step > 127))
                std::abort();
        }
        if (const auto echo = controllerEcho(e, 127))
            if (((*echo)[0] & 0xF0) != 0xB0 || (*echo)[1] != e.cc)
                std::abort();
    }
    return 0;
}
