// The editor's construction, layout, painting and destruction. Every place
// comes from the layout header that the artwork generator draws the
// background around.
#include "PluginEditor.h"
#include "ToolTipWindow.h"

#include "core/GlobalSettings.h"
#include "core/ParameterInfo.h"
#include "tools/artwork/Layout.h"
#include "ui/controls/ParameterHelp.h"

#include <BinaryData.h>

namespace L = art::layout;

namespace
{
juce::Image embeddedImage(const char* data, int size)
{
    return juce::ImageCache::getFromMemory(data, size);
}

// The place of the knob or switch bound to parameter 'index'.
juce::Point<int> placeOfControl(int index)
{
    const auto* control = L::controlOf(parameterInfo[index].id);
    jassert(control != nullptr);
    return control != nullptr ? juce::Point<int>(control->x, control->y) : juce::Point<int>();
}

const juce::String couldNotLoadPrograms("Couldn't load Programs!");
} // namespace

Zelvino_mk2AudioProcessorEditor::Zelvino_mk2AudioProcessorEditor(Zelvino_mk2AudioProcessor& processor)
    : AudioProcessorEditor(processor), audioProcessor(processor)
{
    setSize(L::panelWidth, L::panelHeight);

    tooltipWindow = std::make_unique<myToolTipWindow>(*this);
    tooltipWindow->tipsEnabled = audioProcessor.getGlobalSetting(kShowToolTips) > 0;

    createMessageBox();
    createContextMenu();

    setupFilmstripButton(prevButton, embeddedImage(BinaryData::prev_png, BinaryData::prev_pngSize), L::keyOf("prev").x);
    prevButton.setRepeatSpeed(500, 150, -1);
    prevButton.setTriggeredOnMouseDown(true);
    setupFilmstripButton(nextButton, embeddedImage(BinaryData::next_png, BinaryData::next_pngSize), L::keyOf("next").x);
    nextButton.setRepeatSpeed(500, 150, -1);
    nextButton.setTriggeredOnMouseDown(true);
    setupFilmstripButton(writeButton, embeddedImage(BinaryData::write_png, BinaryData::write_pngSize),
                         L::keyOf("write").x);
    setupFilmstripButton(fileButton, embeddedImage(BinaryData::file_png, BinaryData::file_pngSize), L::keyOf("file").x);

    // The handlers hold only the editor, which owns the buttons. The step
    // buttons step at the press and then repeat while held, so a release
    // adds no step.
    prevButton.onClick = [this] { stepProgram(false); };
    nextButton.onClick = [this] { stepProgram(true); };
    fileButton.onClick = [this] { showProgramMenu(); };

    writeButton.addMouseListener(this, false);
    programName.addMouseListener(this, false);

    setupProgramName();

    setupFilmstripButton(editButton, embeddedImage(BinaryData::edit_png, BinaryData::edit_pngSize), L::keyOf("edit").x);
    editButton.onClick = [this] { toggleEditPanel(); };
    setupFilmstripButton(settingsButton, embeddedImage(BinaryData::settings_png, BinaryData::settings_pngSize),
                         L::keyOf("settings").x);
    settingsButton.onClick = [this] { toggleSettingsPanel(); };
    setupFilmstripButton(helpButton, embeddedImage(BinaryData::help_png, BinaryData::help_pngSize), L::keyOf("help").x);
    helpButton.onClick = [this] { showHelpMenu(); };

    // Meter layers bottom to top: lit face, needle, glass; then the LED.
    setupMeterLayer(meterLamp, embeddedImage(BinaryData::meter_png, BinaryData::meter_pngSize), 2, L::meterX,
                    L::meterY);
    setupMeterLayer(meterNeedle, embeddedImage(BinaryData::needle_png, BinaryData::needle_pngSize), L::needleFrames,
                    L::meterX, L::meterY);
    setupMeterLayer(meterGlass, embeddedImage(BinaryData::meterol_png, BinaryData::meterol_pngSize), 2, L::meterX,
                    L::meterY);
    meterGlass.setValue(0.0f);
    setupMeterLayer(peakLed, embeddedImage(BinaryData::ledmeterol__png, BinaryData::ledmeterol__pngSize), 1, L::ledX,
                    L::ledY);
    peakLed.setOpacity(0.0f);

    const auto smallKnob = embeddedImage(BinaryData::knob_small_png, BinaryData::knob_small_pngSize);
    for (auto [knob, index] : continuousKnobs())
    {
        const auto place = placeOfControl(index);
        setupFilmstripSlider(index, *knob, smallKnob, L::knobFrames, place.x, place.y);
    }
    {
        const auto place = placeOfControl(kModeSelect);
        setupFilmstripSlider(kModeSelect, modeKnob,
                             embeddedImage(BinaryData::knob_large_png, BinaryData::knob_large_pngSize), L::modeFrames,
                             place.x, place.y);
        auto rotary = modeKnob.getRotaryParameters();
        rotary.stopAtEnd = false;
        modeKnob.setRotaryParameters(rotary);
        modeKnob.setRange(0.0, double(parameterInfo[kModeSelect].max), 1.0);
    }

    const juce::Image switchStrips[] = {
        embeddedImage(BinaryData::dry_png, BinaryData::dry_pngSize),
        embeddedImage(BinaryData::power_png, BinaryData::power_pngSize),
        embeddedImage(BinaryData::tempo_png, BinaryData::tempo_pngSize),
    };
    int strip = 0;
    for (auto [toggle, index] : switches())
    {
        const auto place = placeOfControl(index);
        setupFilmstripToggle(index, *toggle, switchStrips[strip++], place.x, place.y);
    }

    programName.setTooltip("Click to open the Program list, right click to edit the Program name.");
    writeButton.setTooltip("Click to overwrite current Program, right click to select a different Program number.");
    fileButton.setTooltip("Import/Export presets/banks and other functions.");
    nextButton.setTooltip("Recall next Program.");
    prevButton.setTooltip("Recall previous Program.");
    editButton.setTooltip("Click to open/close the Edit Window.");
    settingsButton.setTooltip("Click to open/close the Setting Window.");
    helpButton.setTooltip("Click for an helpful menu.");

    createWriteSlotSelector();
    createEditPanel();
    createSettingsPanel();
    createAboutScreen();

    // Show the processor's state before the first paint.
    timerCallback();
    startTimer(timerPeriodMs);
}

// The MIDI-learn menu goes before the controls it listens to, so it is taken
// off them first; the tooltip window goes last.
Zelvino_mk2AudioProcessorEditor::~Zelvino_mk2AudioProcessorEditor()
{
    stopTimer();

    for (auto [knob, index] : continuousKnobs())
        knob->removeMouseListener(contextMenu.get());
    modeKnob.removeMouseListener(contextMenu.get());
    for (auto [toggle, index] : switches())
        toggle->removeMouseListener(contextMenu.get());

    // A fade still under way ends with the panels, so that nothing of this
    // editor is left with the desktop's animator.
    auto& animator = juce::Desktop::getInstance().getAnimator();
    animator.cancelAnimation(editPanel.get(), false);
    animator.cancelAnimation(settingsPanel.get(), false);
}

void Zelvino_mk2AudioProcessorEditor::paint(juce::Graphics& g)
{
    g.drawImageAt(embeddedImage(BinaryData::background_png, BinaryData::background_pngSize), 0, 0);
}

// The panel has one fixed size.
void Zelvino_mk2AudioProcessorEditor::resized() {}

void Zelvino_mk2AudioProcessorEditor::setupProgramName()
{
    programName.setBounds(L::nameX, L::nameY, L::nameWidth, L::nameHeight);

    const int current = audioProcessor.getCurrentProgram();
    const auto name = audioProcessor.getProgramName(current);
    programName.setText(name.isEmpty() ? couldNotLoadPrograms : name, juce::dontSendNotification);
    programName.setFont(juce::Font(juce::Font::getDefaultSansSerifFontName(), 14.0f, juce::Font::bold));
    programName.setColour(juce::Label::textColourId, juce::Colour(0xffabab2a));
    programName.setEditable(false, false, true);
    programName.setMouseCursor(juce::MouseCursor::PointingHandCursor);
    // A click opens the program list and leaves the keyboard alone; only the
    // name editor takes it, while a name is typed.
    programName.setMouseClickGrabsKeyboardFocus(false);
    addAndMakeVisible(programName);
    names.setLastShownProgram(current);
}

void Zelvino_mk2AudioProcessorEditor::setupFilmstripSlider(int index, FilmstripSlider& knob, const juce::Image& strip,
                                                           int numFrames, int x, int y)
{
    knob.setImage(strip, numFrames);
    knob.setSliderStyle(juce::Slider::RotaryHorizontalVerticalDrag);
    knob.setTextBoxStyle(juce::Slider::NoTextBox, false, 90, 0);
    knob.setRange(0.0, 1.0, 0.0);
    knob.setBounds(x, y, knob.getImageStrip().getFrameWidth(), knob.getImageStrip().getFrameHeight());
    knob.setSliderSnapsToMousePosition(false);
    knob.setMouseDragSensitivity(128);
    knob.addListener(this);
    knob.setComponentID(parameterInfo[index].id);
    knob.addMouseListener(contextMenu.get(), false);
    addAndMakeVisible(knob);
    knob.setTooltip(getParameterHelp(parameterInfo[index].id));
    knob.setPopupDisplayEnabled(true, false, this, 2000);
    updateKnobSuffix(knob, index);

    // The listener above has written the parameter by the time the value
    // changes; a drag starts from whatever the host or MIDI set meanwhile.
    knob.onDragStart = [this, &knob, index] { updateKnobSuffix(knob, index); };
    knob.onValueChange = [this, &knob, index] { updateKnobSuffix(knob, index); };
}

void Zelvino_mk2AudioProcessorEditor::setupFilmstripToggle(int index, FilmstripToggleButton& toggle,
                                                           const juce::Image& strip, int x, int y)
{
    toggle.setImage(strip);
    toggle.setBounds(x, y, toggle.getImageStrip().getFrameWidth(), toggle.getImageStrip().getFrameHeight());
    toggle.setComponentID(parameterInfo[index].id);
    toggle.addListener(this);
    toggle.addMouseListener(contextMenu.get(), false);
    addAndMakeVisible(toggle);
    toggle.setTooltip(getParameterHelp(parameterInfo[index].id));
}

void Zelvino_mk2AudioProcessorEditor::setupFilmstripButton(FilmstripButton& button, const juce::Image& strip, int x)
{
    button.setImage(strip);
    button.setBounds(x, L::keyY, button.getImageStrip().getFrameWidth(), button.getImageStrip().getFrameHeight());
    button.setMouseCursor(juce::MouseCursor::PointingHandCursor);
    addAndMakeVisible(button);
}

void Zelvino_mk2AudioProcessorEditor::setupMeterLayer(Animation& layer, const juce::Image& strip, int numFrames, int x,
                                                      int y)
{
    layer.setImage(strip, numFrames);
    layer.setBounds(x, y, layer.getImageStrip().getFrameWidth(), layer.getImageStrip().getFrameHeight());
    addAndMakeVisible(layer);
}

// The drag popup shows the knob's suffix and nothing else: the engine's text
// for the parameter's value.
void Zelvino_mk2AudioProcessorEditor::updateKnobSuffix(FilmstripSlider& knob, int index)
{
    knob.setTextValueSuffix(audioProcessor.getParameterDisplayText(index));
}

// The overlays, each added hidden: every one gives itself its size, the
// editor only places it.

void Zelvino_mk2AudioProcessorEditor::createMessageBox()
{
    messageBox.setLayout(L::messageBoxWidth, L::messageBoxHeight, L::messageBoxButtonInset);
    addChildComponent(messageBox);
    messageBox.centreWithSize(messageBox.getWidth(), messageBox.getHeight());
}

// Not a child: it only listens to the knobs and switches.
void Zelvino_mk2AudioProcessorEditor::createContextMenu()
{
    contextMenu = std::make_unique<CContextMenu>(&audioProcessor);
}

void Zelvino_mk2AudioProcessorEditor::createWriteSlotSelector()
{
    addChildComponent(writeSlotSelector);
    writeSlotSelector.centreWithSize(writeSlotSelector.getWidth(), writeSlotSelector.getHeight());
}

// Both panels give themselves their size; the editor only places them.
void Zelvino_mk2AudioProcessorEditor::createEditPanel()
{
    editPanel = std::make_unique<EditPanel>(&audioProcessor);
    editPanel->setTopLeftPosition(L::editPanelX, L::editPanelY);
    addChildComponent(*editPanel);
}

void Zelvino_mk2AudioProcessorEditor::createSettingsPanel()
{
    settingsPanel = std::make_unique<ZelvinoSettingsPanel>(&audioProcessor);
    settingsPanel->setTopLeftPosition(L::settingsPanelX, L::settingsPanelY);
    addChildComponent(*settingsPanel);
}

void Zelvino_mk2AudioProcessorEditor::createAboutScreen()
{
    aboutScreen.setScreenSize(getWidth(), getHeight());
    addChildComponent(aboutScreen);
}
