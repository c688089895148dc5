// Both directions of the binding between the controls and the parameters:
// the listeners write user changes to the parameter and notify the host; the
// 40 ms timer reads everything back without notification, so the refresh
// never writes a parameter.
#include "ControlValues.h"
#include "PluginEditor.h"

std::array<std::pair<FilmstripSlider*, int>, 9> Zelvino_mk2AudioProcessorEditor::continuousKnobs() noexcept
{
    return { { { &inputLeftKnob, kInputLeft },
               { &inputRightKnob, kInputRight },
               { &dryLevelKnob, kDryLevel },
               { &repeatRateKnob, kRepeatRate },
               { &intensityKnob, kIntensity },
               { &echoVolumeKnob, kEchoVolume },
               { &bassKnob, kBass },
               { &trebleKnob, kTreble },
               { &reverbVolumeKnob, kReverbVolume } } };
}

std::array<std::pair<FilmstripToggleButton*, int>, 3> Zelvino_mk2AudioProcessorEditor::switches() noexcept
{
    return { { { &drySwitch, kDrySwitch }, { &mainsSwitch, kMains }, { &syncSwitch, kSyncSwitch } } };
}

float Zelvino_mk2AudioProcessorEditor::parameterValue(int index) const
{
    return audioProcessor.getXvqParameter(index)->getValue();
}

// Stores the value (which passes its step to the engine), then tells the host.
// No change gesture: every value of a drag is a change of its own.
void Zelvino_mk2AudioProcessorEditor::writeParameter(int index, float value)
{
    audioProcessor.getXvqParameter(index)->setValueFromEditor(value);
}

void Zelvino_mk2AudioProcessorEditor::timerCallback()
{
    refreshControls();

    if (editPanel != nullptr && editPanel->isVisible())
        refreshEditPanel();

    if (audioProcessor.getCurrentProgram() != names.getLastShownProgram())
        names.refreshProgramName({});

    refreshUpdateNotice();
    refreshMeter();
}

void Zelvino_mk2AudioProcessorEditor::refreshControls()
{
    for (auto [knob, index] : continuousKnobs())
        knob->setValue(control_values::knobPosition(parameterValue(index)), juce::dontSendNotification);

    modeKnob.setValue(double(control_values::shownStep(kModeSelect, parameterValue(kModeSelect))),
                      juce::dontSendNotification);

    for (auto [toggle, index] : switches())
        toggle->setToggleState(control_values::switchIsOn(index, parameterValue(index)), juce::dontSendNotification);
}

// tickCounter runs 1, 2, ..., 100, 0, 1, ...: with the constructor's call
// first, a pending notice shows at the 50th call and every 101 calls after.
void Zelvino_mk2AudioProcessorEditor::refreshUpdateNotice()
{
    const int previous = tickCounter;
    tickCounter = previous + 1;
    if (tickCounter > 100)
        tickCounter = 0;
    else if (previous == 49 && isUpdateNoticePending())
        showUpdateResult();
}

// The lamp shows the lit face while the mains are on; the needle and the LED
// follow the engine's output level, which reads 0 while the engine is busy.
// Layers whose value has not changed are not redrawn.
void Zelvino_mk2AudioProcessorEditor::refreshMeter()
{
    const float lampValue = control_values::switchIsOn(kMains, parameterValue(kMains)) ? 0.0f : 1.0f;
    if (lampValue != shownLampValue)
    {
        shownLampValue = lampValue;
        meterLamp.setValue(lampValue);
    }

    const float level = audioProcessor.getMeterLevel();
    if (level != shownLevel)
    {
        shownLevel = level;
        meterNeedle.setValue(level);
        peakLed.setOpacity(control_values::peakOpacity(level));
    }
}

void Zelvino_mk2AudioProcessorEditor::sliderValueChanged(juce::Slider* slider)
{
    const int index = audioProcessor.findParameterIndex(slider->getComponentID());
    if (index < 0)
        return;

    // A stepped knob turns in whole steps 0..max and writes step / max.
    const float value = index == kModeSelect ? control_values::valueOfKnobStep(index, slider->getValue())
                                             : float(slider->getValue());
    writeParameter(index, value);
}

void Zelvino_mk2AudioProcessorEditor::buttonClicked(juce::Button* button)
{
    const int index = audioProcessor.findParameterIndex(button->getComponentID());
    if (index < 0)
        return;

    writeParameter(index, button->getToggleState() ? 1.0f : 0.0f);
}
