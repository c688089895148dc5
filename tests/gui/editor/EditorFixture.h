// The editor on a processor whose data folder is a fresh temporary folder,
// and named access to the editor's members.
#pragma once

#include "ProcessorFixture.h"
#include "ui/editor/PluginEditor.h"
#include "ui/editor/ToolTipWindow.h"

#include <gtest/gtest.h>

#include <memory>

using Editor = Zelvino_mk2AudioProcessorEditor;

// Reaches the editor's members; tests only.
struct EditorTestAccess
{
    explicit EditorTestAccess(Editor& e) : editor(e) {}

    Editor::myToolTipWindow& tooltipWindow() const { return *editor.tooltipWindow; }
    juce::Label& programName() const { return editor.programName; }
    InnerDialog& messageBox() const { return editor.messageBox; }
    WriteProgramSelector& writeSlotSelector() const { return editor.writeSlotSelector; }
    EditPanel& editPanel() const { return *editor.editPanel; }
    ZelvinoSettingsPanel& settingsPanel() const { return *editor.settingsPanel; }
    XvqAboutScreen& aboutScreen() const { return editor.aboutScreen; }
    CContextMenu& contextMenu() const { return *editor.contextMenu; }
    int tickCounter() const { return editor.tickCounter; }
    int lastShownProgram() const { return editor.names.getLastShownProgram(); }
    ProgramNameAndStore& names() const { return editor.names; }
    ProgramBankMenu& programMenu() const { return editor.programMenu; }
    HelpMenu& helpMenu() const { return editor.helpMenu; }

    FilmstripButton& writeButton() const { return editor.writeButton; }
    FilmstripButton& fileButton() const { return editor.fileButton; }
    FilmstripButton& nextButton() const { return editor.nextButton; }
    FilmstripButton& prevButton() const { return editor.prevButton; }
    FilmstripButton& editButton() const { return editor.editButton; }
    FilmstripButton& settingsButton() const { return editor.settingsButton; }
    FilmstripButton& helpButton() const { return editor.helpButton; }

    FilmstripToggleButton& drySwitch() const { return editor.drySwitch; }
    FilmstripToggleButton& mainsSwitch() const { return editor.mainsSwitch; }
    FilmstripToggleButton& syncSwitch() const { return editor.syncSwitch; }

    FilmstripSlider& inputLeftKnob() const { return editor.inputLeftKnob; }
    FilmstripSlider& inputRightKnob() const { return editor.inputRightKnob; }
    FilmstripSlider& dryLevelKnob() const { return editor.dryLevelKnob; }
    FilmstripSlider& modeKnob() const { return editor.modeKnob; }
    FilmstripSlider& repeatRateKnob() const { return editor.repeatRateKnob; }
    FilmstripSlider& intensityKnob() const { return editor.intensityKnob; }
    FilmstripSlider& echoVolumeKnob() const { return editor.echoVolumeKnob; }
    FilmstripSlider& bassKnob() const { return editor.bassKnob; }
    FilmstripSlider& trebleKnob() const { return editor.trebleKnob; }
    FilmstripSlider& reverbVolumeKnob() const { return editor.reverbVolumeKnob; }

    Animation& meterNeedle() const { return editor.meterNeedle; }
    Animation& meterLamp() const { return editor.meterLamp; }
    Animation& meterGlass() const { return editor.meterGlass; }
    Animation& peakLed() const { return editor.peakLed; }

    // The knob or switch bound to parameter 'index' (0..12).
    juce::Component& control(int index) const
    {
        // The order of this array is the parameter order, so index 3 gives the dry switch, 11 the
        // mains switch and 12 the sync switch, while the knobs fill the other slots; a new control
        // must go in at its parameter's position.
        juce::Component* controls[] = { &editor.inputLeftKnob, &editor.inputRightKnob,   &editor.dryLevelKnob,
                                        &editor.drySwitch,     &editor.modeKnob,         &editor.repeatRateKnob,
                                        &editor.intensityKnob, &editor.echoVolumeKnob,   &editor.bassKnob,
                                        &editor.trebleKnob,    &editor.reverbVolumeKnob, &editor.mainsSwitch,
                                        &editor.syncSwitch };
        // The index is not checked: callers keep it in 0..kMainControls-1, because anything else
        // reads past the array.
        return *controls[index];
    }

    // A reference, so this object must not outlive the editor it was built on; closeEditor drops
    // it first for that reason.
    Editor& editor;
};

// Equals the length of the array in control(), so loops of the form i < kMainControls cover every
// panel control once.
constexpr int kMainControls = 13; // parameters 0..12 have a control on the panel

// A processor in a temporary data folder with its editor.
class EditorTest : public ::testing::Test
{
public:
    void SetUp() override { openEditor(); }

    void openEditor()
    {
        // The processor is created only on the first open, so a test that closes and reopens the
        // editor gets a new editor on the same processor, data folder and state.
        if (processor == nullptr)
            processor = newProcessor(dataFolder.get());
        // The unique_ptr takes ownership of the editor that createEditor returns; the cast assumes
        // that editor is of this plug-in's editor type.
        editor.reset(static_cast<Editor*>(processor->createEditor()));
        access = std::make_unique<EditorTestAccess>(*editor);
    }

    void closeEditor()
    {
        // The access object goes before the editor because it holds a reference into it.
        access.reset();
        editor.reset();
    }

    void TearDown() override
    {
        // The editor is destroyed while its processor still exists, and only then the processor.
        closeEditor();
        processor.reset();
    }

    Processor::XvqParameter& parameter(int index) const { return *processor->getXvqParameter(index); }
    // Runs one timer step directly, so a test controls exactly how many steps the editor's counter
    // advances.
    void tick() const { editor->timerCallback(); }

    // Declared first, so it is destroyed last, after access, editor and processor, and the folder
    // still exists while the processor is torn down.
    TempFolder dataFolder;
    std::unique_ptr<Processor> processor;
    std::unique_ptr<Editor> editor;
    std::unique_ptr<EditorTestAccess> access;
};
