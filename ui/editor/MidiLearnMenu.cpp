// The MIDI-learn menu of one parameter: its items, ids, ticks and colours.
#include "CContextMenu.h"

#include "core/PluginProcessor.h"

namespace
{
// This is the learn item's own colour; every action item below it uses the reset colour instead.
const juce::Colour kLearnColour { 0xffee1100 };
const juce::Colour kResetColour { 0xff999900 };

// Items for values 0 to 127 take ids firstId to firstId + 127. Only the item equal to tickedValue
// is ticked, so an out-of-range value ticks none.
juce::PopupMenu valueSubMenu(int firstId, int tickedValue)
{
    juce::PopupMenu menu;
    for (int v = 0; v <= 127; ++v)
        menu.addItem(firstId + v, juce::String(v), true, v == tickedValue);
    return menu;
}
} // namespace

// A named controller reads as its number, a space and JUCE's name; an unnamed one reads as the
// number alone.
juce::String CContextMenu::controllerItemText(int controller)
{
    // JUCE has no name for many controllers and gives a null pointer then.
    const char* name = juce::MidiMessage::getControllerName(controller);
    if (name == nullptr)
        return juce::String(controller);
    return juce::String(controller) + " " + juce::String(name);
}

juce::PopupMenu CContextMenu::buildMenu(int index) const
{
    juce::PopupMenu menu;
    // An index outside 0 to kNumParameters - 1 gives an empty menu, before the map entry is read.
    if (! juce::isPositiveAndBelow(index, kNumParameters))
        return menu;

    const MidiMapEntry entry = processor->getMidiMapEntry(index);
    menu.setLookAndFeel(menuLookAndFeel.get());

    menu.addSectionHeader(parameterInfo[index].name);
    menu.addSeparator();
    menu.addColouredItem(kStartLearn, "Start MIDI Learn", kLearnColour);
    menu.addSeparator();

    juce::PopupMenu controllers;
    // A negative cc ticks no controller item, and the submenu title shows Not assigned.
    for (int n = 0; n <= 127; ++n)
        controllers.addItem(kFirstController + n, controllerItemText(n), true, n == entry.cc);
    menu.addSubMenu("MIDI CC (" + (entry.cc >= 0 ? juce::String(entry.cc) : juce::String("Not assigned")) + ")",
                    controllers);

    juce::PopupMenu channels;
    // Channel 0 is OMNI at kAnyChannel itself, and channels 1 to 16 take the next sixteen ids, so
    // the channel equals the id minus kAnyChannel.
    channels.addItem(kAnyChannel, "OMNI", true, entry.channel == 0);
    for (int c = 1; c <= 16; ++c)
        channels.addItem(kAnyChannel + c, juce::String(c), true, c == entry.channel);
    menu.addSubMenu("MIDI Channel (" + (entry.channel != 0 ? juce::String(entry.channel) : juce::String("OMNI")) + ")",
                    channels);

    menu.addSubMenu("Min. Value (" + juce::String(entry.min) + ")", valueSubMenu(kFirstMin, entry.min));
    menu.addSubMenu("Max. Value (" + juce::String(entry.max) + ")", valueSubMenu(kFirstMax, entry.max));

    menu.addSeparator();
    menu.addColouredItem(kUnassignThis, "Unassign this parameter", kResetColour);
    menu.addColouredItem(kDefaultThis, "Assign default values", kResetColour);
    menu.addSeparator();
    menu.addColouredItem(kUnassignAll, "Unassign all parameters", kResetColour);
    menu.addColouredItem(kDefaultAll, "Assign all to default", kResetColour);
    menu.addSeparator();
    menu.addColouredItem(kLoadMap, "Load MIDI Map from file", kResetColour);
    menu.addColouredItem(kSaveMap, "Save MIDI Map to file", kResetColour);
    return menu;
}
