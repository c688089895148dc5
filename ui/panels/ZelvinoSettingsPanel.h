// The editor's overlay for the three global settings: a combo box for the
// output level and a tick box for each on/off setting, built from the
// settings table. A change goes straight into the processor (held to the
// setting's range there, so the output gain is always one of the five
// levels); Settings.xml is rewritten when the panel is destroyed. The panel
// is opaque.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class Zelvino_mk2AudioProcessor;

class ZelvinoSettingsPanel : public juce::Component, public juce::Button::Listener, public juce::ComboBox::Listener
{
public:
    explicit ZelvinoSettingsPanel(Zelvino_mk2AudioProcessor* processorToUse);
    ~ZelvinoSettingsPanel() override;

    void paint(juce::Graphics& g) override;
    void resized() override;

    void buttonClicked(juce::Button* button) override;
    void comboBoxChanged(juce::ComboBox* comboBox) override;

    // Writes one setting: value (an item index or a tick-box state) truncated
    // toward zero, plus the setting's minimum. An id that names no setting,
    // or a value that is no number, changes nothing.
    void setSetting(const juce::String& id, double value);

private:
    juce::ComboBox* addComboBox(const juce::String& id, const juce::String& label);
    void addToggle(const juce::String& id, const juce::String& label, bool state);
    juce::Rectangle<int> nextCell(int width) const;
    void advanceGrid();

    Zelvino_mk2AudioProcessor* processor; // not owned
    int row = 0;
    int column = 0;
    juce::OwnedArray<juce::Label> labels;
    juce::OwnedArray<juce::ToggleButton> toggles;
    juce::OwnedArray<juce::ComboBox> comboBoxes;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZelvinoSettingsPanel)
};
