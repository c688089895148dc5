/*
 * Handles the editor's program-name label and write button. The editor forwards presses: a left
 * click on the label opens the program list, whose choice becomes the current program, and a right
 * click opens an inline rename that NameLengthLimit filters. The write button stores the live
 * parameters under the label's text, into the current slot on a left click or into a slot from the
 * chooser on a right click. lastShownProgram is shared with the editor's timer, which re-shows the
 * name when the current program differs from it.
 */
#include "ProgramNameAndStore.h"

#include "ProgramMessages.h"
#include "core/TextField.h"
#include "ui/panels/InnerDialog.h"
#include "ui/panels/WriteProgramSelector.h"

#include <string_view>

class ProgramNameAndStore::NameLengthLimit : public juce::TextEditor::InputFilter
{
public:
    juce::String filterNewText(juce::TextEditor& editor, const juce::String& newInput) override
    {
        const auto text = editor.getText();
        const auto selection = editor.getHighlightedRegion();
        // Bytes that survive the edit: the highlighted text is replaced by the input. For example,
        // with "Echo" (4 bytes) and "ch" selected, kept is 2, and with a 128-byte name field room
        // is 127 - 2 = 125.
        const int kept = text.getNumBytesAsUTF8()
                         - text.substring(selection.getStart(), selection.getEnd()).getNumBytesAsUTF8();
        // Clamped at 0 for a label text already longer than the limit, so nothing more can be
        // typed.
        const int room = juce::jmax(0, kMaxNameBytes - kept);
        // Control characters become spaces before the bytes are counted, so the room is measured
        // on what is inserted.
        const auto input = withControlCharactersAsSpaces({ newInput.toRawUTF8(), newInput.getNumBytesAsUTF8() });
        const auto length = utf8PrefixLength(input, (size_t) room);
        return juce::String::fromUTF8(input.data(), (int) length);
    }

private:
    static constexpr int kMaxNameBytes = int(sizeof(ProgramRecord::name)) - 1;
};

ProgramNameAndStore::ProgramNameAndStore(Zelvino_mk2AudioProcessor& processorToUse, juce::Component& ownerToWatch,
                                         juce::Label& label, juce::Component& writeButtonToWatch, InnerDialog& box,
                                         WriteProgramSelector& chooser)
    : processor(processorToUse),
      owner(ownerToWatch),
      programName(label),
      writeButton(writeButtonToWatch),
      messageBox(box),
      writeSlotSelector(chooser),
      nameLengthLimit(std::make_unique<NameLengthLimit>())
{
    // The label makes a fresh TextEditor each time it opens one, so the filter is attached on
    // every show; false keeps ownership here in nameLengthLimit.
    programName.onEditorShow = [this] {
        if (auto* editor = programName.getCurrentTextEditor())
            editor->setInputFilter(nameLengthLimit.get(), false);
    };
}

ProgramNameAndStore::~ProgramNameAndStore()
{
    // An inline editor that is still open must not keep the filter.
    programName.hideEditor(true);
    // The label outlives this object, so the lambda capturing this must not stay behind.
    programName.onEditorShow = nullptr;
}

bool ProgramNameAndStore::mouseDown(const juce::MouseEvent& event)
{
    const bool rightButton = event.mods.isRightButtonDown();
    if (event.eventComponent == &programName)
    {
        if (rightButton)
            programName.showEditor();
        else
            showProgramList();
        return true;
    }

    if (event.eventComponent == &writeButton)
    {
        if (rightButton)
        {
            // A negative slot means the chooser closed without a choice; nothing is stored.
            chooseWriteSlot([weak = juce::WeakReference<ProgramNameAndStore>(this)](int slot) {
                if (auto* self = weak.get(); self != nullptr && slot >= 0)
                    self->writeProgram(slot);
            });
        }
        else
        {
            writeProgram(processor.getCurrentProgram());
        }
        return true;
    }
    return false;
}

void ProgramNameAndStore::stepProgram(bool next)
{
    const int index = processor.getCurrentProgram();
    // Stays put at either end; showName still replaces any unstored rename in the label with the
    // stored name.
    if (next && index < kNumPrograms - 1)
        processor.setCurrentProgram(index + 1);
    else if (! next && index > 0)
        processor.setCurrentProgram(index - 1);
    showName(processor.getProgramName(processor.getCurrentProgram()));
}

void ProgramNameAndStore::refreshProgramName(juce::String text)
{
    const int index = processor.getCurrentProgram();
    // An empty text cannot be shown on purpose; it always falls back to the stored name.
    if (text.isEmpty())
        text = processor.getProgramName(index);
    showName(text);
    // Recorded so that the editor's timer does not refresh the label again for this program.
    lastShownProgram = index;
}

void ProgramNameAndStore::writeProgram(int slot)
{
    const auto name = getShownName();
    // The label's text is the name stored, so a rename reaches the bank only through a store.
    if (processor.storeProgramToSlot(slot, name))
        messageBox.showMessage("Program stored.",
                               "Program <<" + name + ">> Stored to location n. " + juce::String(slot), "Cool.",
                               "CANCEL", nullptr);
    else
        messageBox.showMessage(programmessages::storeFailedTitle, programmessages::writeError, "OK", "CANCEL", nullptr);
}

void ProgramNameAndStore::chooseWriteSlot(std::function<void(int slot)> onChosen)
{
    auto& list = writeSlotSelector.cmbProgram;
    list.clear(juce::dontSendNotification);
    // Only named slots are offered; ids are slot + 1 because a ComboBox id of 0 means no item.
    for (int slot = 0; slot < kNumPrograms; ++slot)
    {
        const auto name = processor.getProgramName(slot);
        if (name.isNotEmpty())
            list.addItem(name, slot + 1);
    }
    // No item has the id of a program without a name: nothing is selected.
    list.setSelectedId(processor.getCurrentProgram() + 1, juce::dontSendNotification);
    writeSlotSelector.run(std::move(onChosen));
}

juce::PopupMenu ProgramNameAndStore::buildProgramList()
{
    juce::PopupMenu list;
    const int current = processor.getCurrentProgram();
    // Ids are slot + 1 because a PopupMenu result of 0 means dismissed.
    for (int slot = 0; slot < kNumPrograms; ++slot)
        list.addItem(slot + 1, processor.getProgramName(slot), true, slot == current);
    return list;
}

void ProgramNameAndStore::showProgramList()
{
    openList.show(buildProgramList(),
                  juce::PopupMenu::Options().withTargetComponent(programName).withDeletionCheck(owner),
                  [weak = juce::WeakReference<ProgramNameAndStore>(this)](int id) {
                      if (auto* self = weak.get())
                          self->handleProgramListResult(id);
                  });
}

void ProgramNameAndStore::handleProgramListResult(int id)
{
    // Rejects 0 and any id outside 1 to kNumPrograms before it is turned into a slot.
    if (id < 1 || id > kNumPrograms)
        return;
    processor.setCurrentProgram(id - 1);
    showName(processor.getProgramName(id - 1));
}

juce::String ProgramNameAndStore::getShownName() const
{
    return programName.getText();
}

void ProgramNameAndStore::showName(const juce::String& name)
{
    programName.setText(name, juce::dontSendNotification);
}
