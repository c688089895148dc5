#include "EditPanel.h"

#include "core/ParameterStep.h"
#include "core/PluginProcessor.h"
#include "ui/controls/NoKeyboardFocus.h"
#include "ui/controls/ParameterHelp.h"

namespace
{
struct EditGroupInfo
{
    char id[16];
    char title[128];
};

constexpr EditGroupInfo editGroupInfo[] = {
    { "edit_circ", "THE CIRCUIT" },      { "edit_tape", "THE TAPE" },          { "edit_head", "THE HEADS" },
    { "edit_plus", "BEYOND THE SPACE" }, { "edit_more", "BEYOND THE ANALOG" },
};

juce::String groupTitle(const juce::String& group)
{
    for (const auto& row : editGroupInfo)
        if (group == row.id)
            return row.title;
    return {};
}

constexpr int kColumnWidth = 340;
constexpr int kRowHeight = 28;
constexpr int kCellHeight = 24;
const juce::Colour kBackground { 0xff0f180f };
const juce::Colour kHeadingColour { 0xffff8800 };
} // namespace

juce::Point<int> EditPanel::cellPosition(int cellRow, int cellColumn)
{
    return { cellColumn * kColumnWidth + 120, cellRow * kRowHeight + 6 };
}

EditPanel::EditPanel(Zelvino_mk2AudioProcessor* processorToUse) : processor(processorToUse)
{
    lookAndFeel.setColour(juce::Slider::textBoxTextColourId, juce::Colour(0xfff0f0f0));
    setLookAndFeel(&lookAndFeel);
    setOpaque(true);

    contextMenu = std::make_unique<CContextMenu>(processor);
    addChildComponent(valueBubble);

    for (int i = firstParameter; i <= lastParameter; ++i)
    {
        const auto& info = parameterInfo[i];
        if (info.onMainPanel == 0)
            addParameterControl(i, info.group, info.id, info.name, info.max);
    }

    // The last cell filled a column, and the column opened after it stays empty.
    if (cellCount % rowsPerColumn == 0)
        panelWidth -= kColumnWidth;

    setSize(panelWidth, panelHeight + 10);
}

// The controls are told to forget the menu and the panel before either goes,
// and no child refers to the panel's look-and-feel any more.
EditPanel::~EditPanel()
{
    for (auto* slider : sliders)
    {
        slider->removeMouseListener(contextMenu.get());
        slider->removeListener(this);
    }
    for (auto* rocker : switches)
    {
        rocker->removeMouseListener(contextMenu.get());
        rocker->removeListener(this);
    }
    setLookAndFeel(nullptr);
}

void EditPanel::paint(juce::Graphics& g)
{
    g.fillAll(kBackground);
}

void EditPanel::advanceGridCell()
{
    ++cellCount;
    if (++row >= rowsPerColumn)
    {
        ++column;
        row = 0;
    }
    panelWidth = std::max(panelWidth, (column + 1) * kColumnWidth);
    panelHeight = std::max(panelHeight, row * kRowHeight + 34);
}

void EditPanel::addParameterControl(int index, const juce::String& group, const juce::String& id,
                                    const juce::String& name, int max)
{
    if (group != currentGroup)
        addHeading(group);

    XvqRockerSwitch* rocker = max == 1 ? addSwitch(index, id, name) : nullptr;
    juce::Component* control = rocker;
    if (rocker == nullptr)
        control = addSlider(index, id);

    auto* label = labels.add(new juce::Label("lbl" + id, name));
    addAndMakeVisible(label);
    label->attachToComponent(control, true);
    label->setEditable(false, false, false);
    label->setTooltip(getParameterHelp(id));

    // Power frequency: step 0 is 50 Hz.
    if (rocker != nullptr && id == "hum_freq")
        rocker->setLabels("50", "60");

    advanceGridCell();
}

void EditPanel::addHeading(const juce::String& group)
{
    currentGroup = group;
    auto* heading = labels.add(new juce::Label(group, groupTitle(group)));
    addAndMakeVisible(heading);
    heading->setColour(juce::Label::textColourId, kHeadingColour);
    heading->setFont(juce::Font(16.0f, juce::Font::bold));
    heading->setBounds(juce::Rectangle<int>(200, kCellHeight).withPosition(nextCell()));
    advanceGridCell();
}

juce::Slider* EditPanel::addSlider(int index, const juce::String& id)
{
    auto* slider = sliders.add(new juce::Slider(id));
    addAndMakeVisible(slider);
    slider->setComponentID(id);
    slider->setSliderStyle(juce::Slider::LinearHorizontal);
    slider->setTextBoxStyle(juce::Slider::TextBoxRight, false, 40, 20);
    slider->setRange(0.0, double(parameterInfo[index].max), 1.0);
    slider->setBounds(juce::Rectangle<int>(200, kCellHeight).withPosition(nextCell()));

    // A click does not move the value; a drag of 128 pixels sweeps the range.
    slider->setSliderSnapsToMousePosition(false);
    slider->setMouseDragSensitivity(128);

    // A double-click, or a click with Alt, returns to the step of the moment
    // the panel was built.
    const int step = currentStep(index);
    slider->setValue(step, juce::dontSendNotification);
    slider->setDoubleClickReturnValue(true, step, juce::ModifierKeys::altModifier);

    slider->setTooltip(getParameterHelp(id));

    // The value box shows the step alone. While the mouse holds the slider,
    // the bubble shows the step with the engine's text and follows the value;
    // it goes with the release. JUCE wraps a typed value in a change of its
    // own, with no mouse button down: that shows no bubble.
    slider->onDragStart = [this, slider, index] {
        if (slider->isMouseButtonDown())
            showValueText(*slider, index);
    };
    slider->onValueChange = [this, slider, index] {
        if (valueBubble.getSlider() == slider)
            showValueText(*slider, index);
    };

    // Neither the slider nor its value box keeps the keyboard after a click;
    // the box's own editor takes it while a value is typed.
    takeNoKeyboardFocus(*slider);
    for (auto* child : slider->getChildren())
        if (auto* valueBox = dynamic_cast<juce::Label*>(child))
            valueBox->setWantsKeyboardFocus(false);

    slider->addMouseListener(contextMenu.get(), false);
    slider->addListener(this);
    return slider;
}

XvqRockerSwitch* EditPanel::addSwitch(int index, const juce::String& id, const juce::String& name)
{
    auto* rocker = switches.add(new XvqRockerSwitch(id));
    rocker->setLabels("OFF", "ON");
    addAndMakeVisible(rocker);
    rocker->setComponentID(id);
    rocker->setButtonText(name);
    rocker->setBounds(juce::Rectangle<int>(250, kCellHeight).withPosition(nextCell()));
    rocker->setToggleState(currentStep(index) != 0, juce::dontSendNotification);
    rocker->setTooltip(getParameterHelp(id));
    rocker->addMouseListener(contextMenu.get(), false);
    rocker->addListener(this);
    return rocker;
}

// The parameter's step held to its range: a value from a program file may be
// NaN or huge, and neither may reach an undefined conversion.
int EditPanel::currentStep(int index) const
{
    const auto* parameter = processor->getXvqParameter(index);
    if (parameter == nullptr)
        return 0;
    const int max = parameter->getMax();
    return juce::jlimit(0, max, stepOfValue(max, parameter->getValue()));
}

void EditPanel::updateFromParameters()
{
    for (auto* rocker : switches)
    {
        const int index = processor->findParameterIndex(rocker->getComponentID());
        rocker->setToggleState(currentStep(index) != 0, juce::dontSendNotification);
    }
    for (auto* slider : sliders)
    {
        const int index = processor->findParameterIndex(slider->getComponentID());
        slider->setValue(currentStep(index), juce::dontSendNotification);
        // A text on show follows the value that changed elsewhere.
        if (valueBubble.getSlider() == slider)
            showValueText(*slider, index);
    }
}

void EditPanel::setParameterById(const juce::String& id, double value)
{
    for (int i = firstParameter; i <= lastParameter; ++i)
    {
        if (id != parameterInfo[i].id)
            continue;
        const float v = float(value / double(parameterInfo[i].max));
        processor->getXvqParameter(i)->setValueFromEditor(v);
        return;
    }
}

void EditPanel::sliderValueChanged(juce::Slider* slider)
{
    setParameterById(slider->getComponentID(), slider->getValue());
}

void EditPanel::buttonClicked(juce::Button* button)
{
    setParameterById(button->getComponentID(), button->getToggleState() ? 1.0 : 0.0);
}

// The step, and the engine's text in parentheses; while the engine is being
// rebuilt it has no text and the step shows alone.
juce::String EditPanel::valueText(juce::Slider& slider, int index) const
{
    const juce::String step = slider.getTextFromValue(slider.getValue());
    const juce::String text = processor->getParameterDisplayText(index);
    return text.isEmpty() ? step : step + " (" + text + ")";
}

void EditPanel::showValueText(juce::Slider& slider, int index)
{
    valueBubble.show(slider, valueText(slider, index));
}
