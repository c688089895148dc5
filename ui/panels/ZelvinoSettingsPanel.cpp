/*
 * Builds a panel of controls from the global settings table and writes each change straight to the
 * processor. The constructor walks the table once, making a tick box for a setting with two values
 * and a combo box otherwise, and puts each control in the next cell of an 8-row grid that fills
 * column by column. A change comes back through buttonClicked or comboBoxChanged as an index or
 * 0/1, which setSetting matches to the setting by component id and offsets by its minimum.
 */
#include "ZelvinoSettingsPanel.h"

#include "core/GlobalSettings.h"
#include "core/ParameterStep.h"
#include "core/PluginProcessor.h"
#include "ui/controls/NoKeyboardFocus.h"

#include <iterator>

namespace
{
constexpr int kRowsPerColumn = 8;
const juce::Colour kBackground { 0xf91f2222 };
const juce::Colour kFrame { 0xffc0c0c0 };

// The output level's items, -3 dB to +3 dB in steps of about 1.5 dB.
const char* const kOutputLevelTexts[] = { "-3 dB", "-1,5 dB", "0 dB", "+1,5 dB", "+3 dB" };
} // namespace

ZelvinoSettingsPanel::ZelvinoSettingsPanel(Zelvino_mk2AudioProcessor* processorToUse) : processor(processorToUse)
{
    setSize(480, 240);
    setOpaque(true);

    for (int i = 0; i < kNumGlobalSettings; ++i)
    {
        const auto& info = globalSettingInfo[i];
        const int value = processor->getGlobalSetting(i);
        // A range of exactly two values, such as 0..1, is shown as a tick box; ticked means a
        // non-zero stored value.
        if (info.max - info.min == 1)
        {
            addToggle(info.id, info.label, value != 0);
            continue;
        }

        auto* comboBox = addComboBox(info.id, info.label);
        if (juce::String(info.id) == "glb_olv")
        {
            for (int item = 0; item < (int) std::size(kOutputLevelTexts); ++item)
                comboBox->addItem(juce::translate(kOutputLevelTexts[item]), item + 1);
        }
        else
        {
            // Item ids are v + 1 because a ComboBox item id of 0 means no item; the list is read
            // back by index, not by id.
            for (int v = info.min; v <= info.max; ++v)
                comboBox->addItem(juce::translate(juce::String(v)), v + 1);
        }
        // An index outside the list selects nothing.
        comboBox->setSelectedItemIndex(value - info.min, juce::dontSendNotification);
    }
}

// Settings.xml is rewritten whether or not anything changed.
ZelvinoSettingsPanel::~ZelvinoSettingsPanel()
{
    processor->saveSettings();
}

juce::Rectangle<int> ZelvinoSettingsPanel::nextCell(int width) const
{
    // Cells start at x 140, leaving room for the label attached on the left, and rows are 38 px
    // apart: row 2 of column 0 is at (140, 120).
    return { column * 360 + 140, row * 38 + 44, width, 24 };
}

void ZelvinoSettingsPanel::advanceGrid()
{
    // After the eighth row the next control starts the next column at row 0.
    if (++row >= kRowsPerColumn)
    {
        row = 0;
        ++column;
    }
}

juce::ComboBox* ZelvinoSettingsPanel::addComboBox(const juce::String& id, const juce::String& label)
{
    auto* comboBox = comboBoxes.add(new juce::ComboBox(id));
    addAndMakeVisible(comboBox);
    comboBox->setComponentID(id);
    comboBox->setEditableText(false);
    takeNoKeyboardFocus(*comboBox);
    comboBox->setBounds(nextCell(200));
    comboBox->addListener(this);

    auto* text = labels.add(new juce::Label(id, label));
    addAndMakeVisible(text);
    text->attachToComponent(comboBox, true);
    text->setEditable(false);

    advanceGrid();
    return comboBox;
}

void ZelvinoSettingsPanel::addToggle(const juce::String& id, const juce::String& label, bool state)
{
    auto* toggle = toggles.add(new juce::ToggleButton(id));
    addAndMakeVisible(toggle);
    toggle->setComponentID(id);
    toggle->setButtonText(label);
    takeNoKeyboardFocus(*toggle);
    toggle->setBounds(nextCell(250));
    toggle->addListener(this);
    toggle->setToggleState(state, juce::dontSendNotification);
    advanceGrid();
}

void ZelvinoSettingsPanel::buttonClicked(juce::Button* button)
{
    setSetting(button->getComponentID(), button->getToggleState() ? 1.0 : 0.0);
}

void ZelvinoSettingsPanel::comboBoxChanged(juce::ComboBox* comboBox)
{
    // For a setting with min 1 and max 4, the items are 1..4 at indexes 0..3; choosing index 2
    // writes 2 + 1 = 3, and a stored 3 selects index 3 - 1 = 2 again.
    setSetting(comboBox->getComponentID(), double(comboBox->getSelectedItemIndex()));
}

// The processor holds each setting to its range and derives the output gain
// from the output level.
void ZelvinoSettingsPanel::setSetting(const juce::String& id, double value)
{
    // The value is clamped to ±1e6 before it becomes a float, so a double beyond float's range
    // never reaches stepOfValue.
    const int truncated = stepOfValue(1, float(juce::jlimit(-1.0e6, 1.0e6, value)));
    if (truncated == kInvalidStep)
        return;
    // Ids are compared against the table in order, and the first match is written.
    for (int i = 0; i < kNumGlobalSettings; ++i)
    {
        if (id == globalSettingInfo[i].id)
        {
            processor->setGlobalSetting(i, truncated + globalSettingInfo[i].min);
            return;
        }
    }
}

void ZelvinoSettingsPanel::paint(juce::Graphics& g)
{
    const auto bounds = getLocalBounds();
    // The panel hides what lies behind it, so its nearly opaque background
    // goes on black rather than on whatever the window held.
    g.fillAll(juce::Colours::black);
    g.fillAll(kBackground);
    g.setColour(kFrame);
    g.drawRect(bounds.toFloat(), 3.0f);
    // The frame colour also fills the 24 px title strip, on which the heading is drawn in black.
    g.fillRect(bounds.withHeight(24));
    g.setColour(juce::Colours::black);
    g.setFont(18.0f);
    g.drawText("Global Settings", bounds.withHeight(24), juce::Justification::centred, true);
}

// The layout is fixed when the panel is built.
void ZelvinoSettingsPanel::resized() {}
