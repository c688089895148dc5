/*
 * Shows the program list as a modal overlay and reports the chosen slot through a callback given
 * to each run. run numbers each opening and hands a RunEnd to JUCE's modal manager; buttonClicked
 * and keyPressed set result and end the modal state, and RunEnd then reads result, hides the
 * chooser and calls the owner's callback. The run number keeps a late end of an earlier run from
 * resetting or hiding a later one.
 */
#include "WriteProgramSelector.h"

#include "OverlayLook.h"

#include "ui/controls/NoKeyboardFocus.h"

// Ends one run: reads the choice, makes sure the chooser is hidden (it may
// have ended because its editor was hidden) and tells the owner.
class WriteProgramSelector::RunEnd : public juce::ModalComponentManager::Callback
{
public:
    RunEnd(WriteProgramSelector& chooserToWatch, int runNumber, std::function<void(int)> callback)
        : chooser(&chooserToWatch), run(runNumber), onClosed(std::move(callback))
    {
    }

    void modalStateFinished(int) override
    {
        // The slot stays -1 when the chooser is gone or a later run has begun; the modal return
        // value is not read, because result holds the choice.
        int slot = -1;
        if (chooser != nullptr && chooser->currentRun == run)
        {
            chooser->currentRun = 0;
            // Only 0..127 counts as a slot: item id 5 gives result 4 and slot 4, while WRITE with
            // nothing selected gives 0 - 1 = -1.
            if (juce::isPositiveAndBelow(chooser->result, 128))
                slot = chooser->result;
            chooser->setVisible(false);
        }
        if (onClosed)
            onClosed(slot);
    }

private:
    juce::Component::SafePointer<WriteProgramSelector> chooser;
    const int run;
    const std::function<void(int)> onClosed;
};

WriteProgramSelector::WriteProgramSelector()
{
    lblTitle.setName("lblTitle");
    lblTitle.setText(juce::translate("CHOOSE PROGRAM LOCATION"), juce::dontSendNotification);
    lblTitle.setFont(juce::Font(26.0f).withTypefaceStyle("Regular"));
    lblTitle.setJustificationType(juce::Justification::centredLeft);
    lblTitle.setEditable(false, false, false);
    lblTitle.setBounds(24, 24, 552, 56);
    lblTitle.setColour(juce::TextEditor::textColourId, juce::Colour(0xff000000));
    lblTitle.setColour(juce::TextEditor::backgroundColourId, juce::Colour(0x00000000));

    // These colours reach the list and its popup menu through the look set on cmbProgram below.
    lookAndFeel.setColour(juce::ComboBox::backgroundColourId, juce::Colour(0xff202020));
    lookAndFeel.setColour(juce::PopupMenu::backgroundColourId, juce::Colour(0xff202020));
    lookAndFeel.setColour(juce::PopupMenu::highlightedBackgroundColourId, juce::Colour(0xf0606060));

    cmbProgram.setName("cmbProgram");
    cmbProgram.setEditableText(false);
    cmbProgram.setBounds(24, 100, 552, 32);
    cmbProgram.setLookAndFeel(&lookAndFeel);

    overlay::setUpButton(cancelButton, "Cancel", juce::translate("CANCEL"), *this);
    cancelButton.setBounds(128, 150, 150, 40);
    overlay::setUpButton(writeSlotButton, "WRITE", "WRITE", *this);
    writeSlotButton.setBounds(320, 150, 150, 40);

    // The chooser answers the keys itself; its list and buttons never hold
    // the focus.
    setWantsKeyboardFocus(true);
    takeNoKeyboardFocus(cmbProgram);
    takeNoKeyboardFocus(cancelButton);
    takeNoKeyboardFocus(writeSlotButton);

    addAndMakeVisible(lblTitle);
    addAndMakeVisible(cmbProgram);
    addAndMakeVisible(cancelButton);
    addAndMakeVisible(writeSlotButton);
    setSize(600, 200);
}

WriteProgramSelector::~WriteProgramSelector()
{
    // lookAndFeel is declared after cmbProgram, so it is destroyed first; the list lets go of it
    // here so that it never points at a destroyed look.
    cmbProgram.setLookAndFeel(nullptr);
    cancelButton.removeListener(this);
    writeSlotButton.removeListener(this);
}

void WriteProgramSelector::run(std::function<void(int slot)> onClosed)
{
    if (isRunning())
    {
        if (onClosed)
            juce::MessageManager::callAsync([onClosed] { onClosed(-1); });
        return;
    }

    result = -1;
    // Run numbers count up from 1, so currentRun 0 means that no run is open.
    currentRun = ++lastRun;
    overlay::fadeInInFront(animator, *this);
    // True takes the keyboard focus so that keyPressed hears the keys; the modal manager owns the
    // RunEnd, and the chooser itself is not deleted when dismissed.
    enterModalState(true, new RunEnd(*this, currentRun, std::move(onClosed)), false);
}

bool WriteProgramSelector::isRunning() const
{
    // False counts the chooser as running even while another modal box sits above it.
    return isCurrentlyModal(false);
}

void WriteProgramSelector::buttonClicked(juce::Button* button)
{
    // getSelectedId is 0 when nothing is selected, which gives -1.
    result = button == &writeSlotButton ? cmbProgram.getSelectedId() - 1 : -1;

    // The modal state ends before the chooser hides: hiding a modal
    // component first would end it as cancelled.
    exitModalState(result);
    overlay::fadeOutAndHide(animator, *this);
}

bool WriteProgramSelector::keyPressed(const juce::KeyPress& key)
{
    if (! isRunning())
        return false;
    if (key == juce::KeyPress::returnKey)
    {
        buttonClicked(&writeSlotButton);
        return true;
    }
    if (key == juce::KeyPress::escapeKey)
    {
        buttonClicked(&cancelButton);
        return true;
    }
    // The list takes no focus, so the arrows are passed to its own key handling.
    if (key == juce::KeyPress::upKey || key == juce::KeyPress::downKey || key == juce::KeyPress::leftKey
        || key == juce::KeyPress::rightKey)
        return cmbProgram.keyPressed(key);
    return false;
}

void WriteProgramSelector::paint(juce::Graphics& g)
{
    overlay::paintBackground(g);
}
