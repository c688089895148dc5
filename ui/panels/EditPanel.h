// The deeper parameters that have no control on the main panel (indexes 13
// to 38), in columns of 11 cells under their group headings: a slider with a
// value box for each continuous parameter, a rocker switch for each on/off
// parameter, each with a label on its left. A value box shows the step; the
// bubble over a dragged slider adds the engine's text. Moving a control
// writes the parameter and notifies the host; a right-button release on a
// control opens its MIDI-learn menu. The panel gives itself its final size
// (1020 x 324).
#pragma once

#include "ValueBubble.h"
#include "ui/controls/XvqRockerSwitch.h"
#include "ui/editor/CContextMenu.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

class Zelvino_mk2AudioProcessor;

class EditPanel : public juce::Component, public juce::Slider::Listener, public juce::Button::Listener
{
public:
    explicit EditPanel(Zelvino_mk2AudioProcessor* processorToUse);
    ~EditPanel() override;

    void paint(juce::Graphics& g) override;

    // Every control takes its parameter's current step, without notification:
    // nothing is written back to the parameters.
    void updateFromParameters();

    // Writes a control value (a step) to the edit-panel parameter with that
    // id and notifies the host; other ids change nothing.
    void setParameterById(const juce::String& id, double value);

    void sliderValueChanged(juce::Slider* slider) override;
    void buttonClicked(juce::Button* button) override;

    // Top-left corner of the grid cell (row, column).
    static juce::Point<int> cellPosition(int row, int column);

    CContextMenu& getContextMenu() noexcept { return *contextMenu; }

private:
    void addParameterControl(int index, const juce::String& group, const juce::String& id, const juce::String& name,
                             int max);
    void addHeading(const juce::String& group);
    juce::Slider* addSlider(int index, const juce::String& id);
    XvqRockerSwitch* addSwitch(int index, const juce::String& id, const juce::String& name);
    void advanceGridCell();
    juce::Point<int> nextCell() const { return cellPosition(row, column); }
    int currentStep(int index) const;
    juce::String valueText(juce::Slider& slider, int index) const;
    void showValueText(juce::Slider& slider, int index);

    Zelvino_mk2AudioProcessor* processor; // not owned
    int firstParameter = 13;
    int lastParameter = 38; // inclusive
    int rowsPerColumn = 11;
    int row = 0;
    int column = 0;
    int cellCount = 0;
    int panelWidth = 0;
    int panelHeight = 0;
    juce::String currentGroup;
    juce::OwnedArray<juce::Label> labels;
    juce::OwnedArray<XvqRockerSwitch> switches;
    juce::OwnedArray<juce::Slider> sliders;
    juce::LookAndFeel_V4 lookAndFeel;
    ValueBubble valueBubble; // the step and the engine's text of the slider being dragged
    std::unique_ptr<CContextMenu> contextMenu;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(EditPanel)
};
