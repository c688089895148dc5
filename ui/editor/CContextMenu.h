// The right-click MIDI-learn menu of the parameter controls. It is a
// component that is never shown: its owner adds it as mouse listener to each
// control whose component ID is a parameter id, and it opens the menu of that
// parameter when the right mouse button is released over the control.
//
// Everything is asynchronous: the menu, the questions, the learn alert (which
// stays open while the audio thread learns) and the file choosers return at
// once and act in callbacks that do nothing once this object is gone. The
// alerts and choosers belong to this object, so they close with it; a dialog
// closed that way counts as answered with NO, Abort or Cancel.
#pragma once

#include "core/MidiMapping.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

class Zelvino_mk2AudioProcessor;

class CContextMenu : public juce::Component
{
public:
    // Menu item ids.
    enum ItemId {
        kDismissed = 0,
        kStartLearn = 1,
        kFirstController = 200, // + controller 0..127
        kAnyChannel = 400,      // + channel 1..16
        kFirstMin = 600,        // + controller value 0..127
        kFirstMax = 800,        // + controller value 0..127
        kUnassignThis = 1001,
        kDefaultThis = 1002,
        kUnassignAll = 1003,
        kDefaultAll = 1004,
        kLoadMap = 1005,
        kSaveMap = 1006
    };

    explicit CContextMenu(Zelvino_mk2AudioProcessor* processorToUse);
    ~CContextMenu() override;

    // A right-button release over a control with a parameter id opens its menu.
    void mouseUp(const juce::MouseEvent& e) override;

    // Builds the menu of parameter index (0..38) and shows it at the mouse
    // position; the chosen item is carried out when the menu closes. target,
    // when given, is the control: the menu closes when it goes. Nothing
    // happens while one of this object's menus or dialogs is open.
    void showMidiLearnMenu(int index, juce::Component* target = nullptr);

    // The menu of parameter index as showMidiLearnMenu shows it, for the
    // entry as it is now.
    juce::PopupMenu buildMenu(int index) const;

    // Carries out item id of the menu of parameter index, as when it was
    // chosen: sub-menu choices at once, the others through their dialogs.
    void handleMenuResult(int index, int id);

    void chooseAndLoadMidiMap();
    void chooseAndSaveMidiMap();

    // What the choosers do with a chosen file: load or save the processor's
    // map, with a warning when that fails.
    void loadMidiMapFrom(const juce::File& file);
    void saveMidiMapTo(const juce::File& file);

    // Where both choosers start: the user's documents folder, or the home
    // folder when there is none.
    static juce::File getChooserFolder();

    // Text of the controller item n: the number, and a space and JUCE's name
    // of the controller when it has one.
    static juce::String controllerItemText(int controller);

    // State for the owner and tests.
    int getOpenMenuIndex() const noexcept { return openMenuIndex; }
    // The open alert (a question, the learn alert or a warning) and what it
    // was made from, or nullptr.
    juce::AlertWindow* getActiveAlert() const noexcept { return alert.get(); }
    const juce::MessageBoxOptions& getActiveAlertOptions() const noexcept { return alertOptions; }
    bool isChooserOpen() const noexcept { return chooser != nullptr; }
    bool isLearning() const noexcept { return learnIndex >= 0; }
    const juce::LookAndFeel& getMenuLookAndFeel() const noexcept { return *menuLookAndFeel; }

private:
    bool isBusy() const noexcept;
    void askThenRun(const juce::String& title, const juce::String& message, std::function<void()> action);
    void showWarning(const juce::String& message);
    void showAlert(const juce::MessageBoxOptions& options, std::function<void(int)> onResult);
    void startMidiLearn(int index);
    void finishMidiLearn(bool keepLearned);
    void resetEntries(int first, int last, bool toDefaults);
    void launchChooser(std::unique_ptr<juce::FileChooser> newChooser, int flags,
                       void (CContextMenu::*onChosen)(const juce::File&));

    Zelvino_mk2AudioProcessor* processor; // not owned
    MidiMapEntry learnBackup {};          // the entry under learn, as it was before
    int learnIndex = -1;                  // the parameter under learn, -1 for none
    int openMenuIndex = -1;               // the parameter whose menu is open, -1 for none
    SafePointer<juce::Component> openMenuWindow;
    // Shared with the open menu's callback, so that it outlives the menu.
    std::shared_ptr<juce::LookAndFeel_V4> menuLookAndFeel;
    std::unique_ptr<juce::AlertWindow> alert;
    juce::MessageBoxOptions alertOptions;
    std::unique_ptr<juce::FileChooser> chooser;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(CContextMenu)
};
