// The plug-in's main panel: a fixed 1024 x 447 background with ten knobs and
// three switches bound to the main-panel parameters, seven push buttons, the
// program name, a four-layer VU meter with a peak LED, and the overlays that
// stay hidden until used.
//
// Each knob and switch is bound to its parameter only through its component
// ID (the parameter id). User changes are written to the parameter by the two
// listeners; a 40 ms timer reads everything back, so the editor never listens
// to the parameters themselves (their listeners may run on the audio thread).
//
// Construction and layout: PluginEditor.cpp. Refresh and binding:
// EditorRefresh.cpp. The actions of the buttons, the name label and the About
// hot spots: EditorActions.cpp, which hands them to the program name and
// store (ProgramNameAndStore.h), the program and bank menu
// (ProgramBankMenu.h) and the help menu (HelpMenu.h). Tooltip window:
// ToolTipWindow.h.
#pragma once

#include "core/PluginProcessor.h"
#include "ui/about/XvqAboutScreen.h"
#include "ui/controls/Animation.h"
#include "ui/controls/FilmstripButton.h"
#include "ui/controls/FilmstripSlider.h"
#include "ui/controls/FilmstripToggleButton.h"
#include "ui/editor/CContextMenu.h"
#include "ui/editor/HelpMenu.h"
#include "ui/editor/ProgramBankMenu.h"
#include "ui/editor/ProgramNameAndStore.h"
#include "ui/panels/EditPanel.h"
#include "ui/panels/InnerDialog.h"
#include "ui/panels/WriteProgramSelector.h"
#include "ui/panels/ZelvinoSettingsPanel.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <limits>
#include <memory>
#include <utility>

class Zelvino_mk2AudioProcessorEditor : public juce::AudioProcessorEditor,
                                        public juce::Timer,
                                        public juce::Slider::Listener,
                                        public juce::Button::Listener
{
public:
    class myToolTipWindow;

    explicit Zelvino_mk2AudioProcessorEditor(Zelvino_mk2AudioProcessor& processor);
    ~Zelvino_mk2AudioProcessorEditor() override;

    // Clicks on the editor's own surface (the About hot spots), on the
    // program name and on the write button.
    void mouseDown(const juce::MouseEvent& e) override;
    void paint(juce::Graphics& g) override;
    void resized() override;

    // The refresh: every control from its parameter, the program name, the
    // update notice and the meter. Runs every 40 ms; message thread only.
    void timerCallback() override;
    void sliderValueChanged(juce::Slider* slider) override;
    void buttonClicked(juce::Button* button) override;

    static constexpr int timerPeriodMs = 40;

private:
    friend struct EditorTestAccess;

    // Construction (PluginEditor.cpp).
    void setupFilmstripSlider(int index, FilmstripSlider& knob, const juce::Image& strip, int numFrames, int x, int y);
    void setupFilmstripToggle(int index, FilmstripToggleButton& toggle, const juce::Image& strip, int x, int y);
    void setupFilmstripButton(FilmstripButton& button, const juce::Image& strip, int x);
    void setupMeterLayer(Animation& layer, const juce::Image& strip, int numFrames, int x, int y);
    void setupProgramName();
    void updateKnobSuffix(FilmstripSlider& knob, int index);
    void createMessageBox();
    void createContextMenu();
    void createWriteSlotSelector();
    void createEditPanel();
    void createSettingsPanel();
    void createAboutScreen();

    // Refresh (EditorRefresh.cpp).
    std::array<std::pair<FilmstripSlider*, int>, 9> continuousKnobs() noexcept;
    std::array<std::pair<FilmstripToggleButton*, int>, 3> switches() noexcept;
    float parameterValue(int index) const;
    void writeParameter(int index, float value);
    void refreshControls();
    void refreshUpdateNotice();
    void refreshMeter();

    // Actions (EditorActions.cpp): one function per action of the buttons,
    // the name label and the About hot spots.
    void stepProgram(bool next);
    void showProgramMenu();
    void showHelpMenu();
    void toggleEditPanel();
    void toggleSettingsPanel();
    void showAbout();
    void refreshEditPanel();
    bool isUpdateNoticePending();
    void showUpdateResult();

    std::unique_ptr<myToolTipWindow> tooltipWindow;
    Zelvino_mk2AudioProcessor& audioProcessor;
    InnerDialog messageBox;
    XvqAboutScreen aboutScreen;
    juce::Label programName;
    WriteProgramSelector writeSlotSelector;
    FilmstripButton writeButton { {} }, fileButton { {} }, nextButton { {} }, prevButton { {} }, editButton { {} },
        settingsButton { {} }, helpButton { {} };
    FilmstripToggleButton drySwitch { {} }, mainsSwitch { {} }, syncSwitch { {} };
    FilmstripSlider inputLeftKnob { {} }, inputRightKnob { {} }, dryLevelKnob { {} }, modeKnob { {} },
        repeatRateKnob { {} }, intensityKnob { {} }, echoVolumeKnob { {} }, bassKnob { {} }, trebleKnob { {} },
        reverbVolumeKnob { {} };
    Animation meterNeedle, meterLamp, meterGlass, peakLed;
    int tickCounter = 0;
    // The program functions and the help menu, declared after every member
    // they refer to. The last folder of the file choosers is the program
    // menu's; the program whose name the label shows is the name's.
    ProgramNameAndStore names { audioProcessor, *this, programName, writeButton, messageBox, writeSlotSelector };
    ProgramBankMenu programMenu { audioProcessor, *this, messageBox, names };
    HelpMenu helpMenu { audioProcessor, *this, messageBox, aboutScreen };
    std::unique_ptr<EditPanel> editPanel;
    std::unique_ptr<ZelvinoSettingsPanel> settingsPanel;
    // Mouse listener of every knob and switch, never a child.
    std::unique_ptr<CContextMenu> contextMenu;

    // The meter values last drawn, so that a still meter is not repainted;
    // NaN until the first refresh.
    float shownLampValue = std::numeric_limits<float>::quiet_NaN();
    float shownLevel = std::numeric_limits<float>::quiet_NaN();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(Zelvino_mk2AudioProcessorEditor)
};
