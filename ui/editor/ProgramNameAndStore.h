// The program-name label and the store (write) button of the editor: the
// label's program list (left click) and inline rename (right click), storing
// into the current slot (left click on the write button) or into a slot
// picked in the slot chooser (right click), stepping through the programs,
// and the name that the label shows.
//
// The editor owns one and hands it its mouse presses; everything runs on the
// message thread. Menus and the chooser run asynchronously and reach this
// object through a weak reference, so an answer that arrives after the
// editor has gone does nothing.
#pragma once

#include "OpenMenuWindow.h"
#include "core/PluginProcessor.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

class InnerDialog;
class WriteProgramSelector;

class ProgramNameAndStore
{
public:
    // owner: the editor, whose deletion closes an open program list.
    // Everything given is referred to until this object goes: the editor
    // declares it after those members.
    ProgramNameAndStore(Zelvino_mk2AudioProcessor& processor, juce::Component& owner, juce::Label& programName,
                        juce::Component& writeButton, InnerDialog& messageBox, WriteProgramSelector& writeSlotSelector);
    ~ProgramNameAndStore();

    // A press on the label or the write button, as the editor's mouseDown
    // receives it (the editor listens to both). Acts on the press and returns
    // true for those two; false for any other component.
    bool mouseDown(const juce::MouseEvent& event);

    // Previous or next program, without wrapping past 0 or 127; the label
    // shows the stored name in any case.
    void stepProgram(bool next);

    // The label shows the text, or the current program's stored name when the
    // text is empty; that program is then the last shown.
    void refreshProgramName(juce::String text);

    // Stores the live parameters under the label's committed text into the
    // slot, then tells the user: "Program stored." or the write error.
    void writeProgram(int slot);

    // Fills the slot chooser with the bank's named programs, selects the
    // current one and runs it. onChosen gets the chosen slot, or -1 when the
    // chooser closed without one (CANCEL, nothing selected, editor hidden or
    // closed).
    void chooseWriteSlot(std::function<void(int slot)> onChosen);

    // The program list: 128 items, id = slot + 1, the current one ticked.
    juce::PopupMenu buildProgramList();
    void showProgramList();
    // 0 (dismissed) does nothing; otherwise that program becomes current and
    // the label shows its stored name.
    void handleProgramListResult(int id);

    // The label's text (committed, not what an open inline editor holds),
    // and setting it without changing which program counts as shown.
    juce::String getShownName() const;
    void showName(const juce::String& name);

    // The program whose name the label shows; the editor's timer refreshes
    // the label when the current program differs from it.
    int getLastShownProgram() const noexcept { return lastShownProgram; }
    void setLastShownProgram(int index) noexcept { lastShownProgram = index; }

private:
    // Keeps an inline rename within the 127 bytes of a record's name field,
    // cut at a character boundary, so that what the label shows is what a
    // store keeps.
    class NameLengthLimit;

    Zelvino_mk2AudioProcessor& processor;
    juce::Component& owner;
    juce::Label& programName;
    juce::Component& writeButton;
    InnerDialog& messageBox;
    WriteProgramSelector& writeSlotSelector;
    std::unique_ptr<NameLengthLimit> nameLengthLimit;
    int lastShownProgram = -1;
    OpenMenuWindow openList; // closed first when this goes

    JUCE_DECLARE_WEAK_REFERENCEABLE(ProgramNameAndStore)
    JUCE_DECLARE_NON_COPYABLE(ProgramNameAndStore)
};
