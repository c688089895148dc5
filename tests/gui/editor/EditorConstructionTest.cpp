// The editor as built: every child in its place and order, with its id, its
// picture and its tooltip; the label's and the knobs' settings; what the
// panel shows on opening.
#include "EditorFixture.h"
#include "support/ComponentSnapshot.h"

#include "core/GlobalSettings.h"

#include <BinaryData.h>

#include <functional>

namespace
{
using juce::Rectangle;

juce::Image resource(const char* data, int size)
{
    return juce::ImageCache::getFromMemory(data, size);
}

// Frame 'frame' of a strip of 'frames' frames, as a picture of its own.
juce::Image frameOf(const juce::Image& strip, int frames, int frame)
{
    // Each frame's height is the strip's height divided by the frame count, rounded down; a
    // 100-pixel strip of 2 frames gives 50-pixel frames, and any leftover rows at the bottom
    // belong to no frame.
    const int h = strip.getHeight() / frames;
    // The output image is cleared to transparent, so pixels the frame leaves empty stay empty.
    juce::Image out(juce::Image::ARGB, strip.getWidth(), h, true);
    juce::Graphics g(out);
    // The clip rectangle starts at row frame * h, so frame 1 of that 2-frame strip covers rows 50
    // to 99.
    g.drawImageAt(strip.getClippedImage({ 0, frame * h, strip.getWidth(), h }), 0, 0);
    return out;
}

// The largest difference of any channel of any pixel; -1 for different sizes.
int largestDifference(const juce::Image& a, const juce::Image& b)
{
    // Sizes are checked first because the loop reads the same positions in both images. The -1
    // result can never equal the 0 the tests expect, so a size mismatch always fails.
    if (a.getWidth() != b.getWidth() || a.getHeight() != b.getHeight())
        return -1;
    int largest = 0;
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
        {
            const auto p = a.getPixelAt(x, y), q = b.getPixelAt(x, y);
            // Alpha, red, green and blue are all compared, so 0 means the two pictures match
            // exactly, pixel by pixel.
            largest = std::max({ largest, std::abs(p.getAlpha() - q.getAlpha()), std::abs(p.getRed() - q.getRed()),
                                 std::abs(p.getGreen() - q.getGreen()), std::abs(p.getBlue() - q.getBlue()) });
        }
    return largest;
}

// One row of the expected layout: where a child sits, its id, whether it is visible, its tooltip,
// and which frame of which picture strip it should show.
struct ChildRow
{
    const char* member;
    // Reaches the child through the test access object, so the test can compare the child's
    // address with the editor's child at the same index.
    std::function<juce::Component&(const EditorTestAccess&)> get;
    Rectangle<int> bounds;
    const char* componentId;
    const char* tooltip; // nullptr: the child offers no tooltip
    bool visible;
    // A default-constructed image fails isValid(), and the picture comparison is skipped for that
    // row.
    juce::Image strip; // null: drawn from no strip
    int frames;
    // Counted from 0 at the top of the strip; the mode knob's 12-frame strip with frame 6 shows
    // its seventh frame.
    int frameShown; // the frame that the freshly opened panel shows
};

// Children from bottom to top, as the panel opens with the default values:
// mains and dry on, sync off, mode 6, meter silent.
std::vector<ChildRow> expectedChildren()
{
    using A = EditorTestAccess;
    // Loaded once and shared by every small knob row, since all of them draw from the same strip.
    const auto knob = resource(BinaryData::knob_small_png, BinaryData::knob_small_pngSize);
    // clang-format off
    return {
        { "messageBox", [](const A& a) -> juce::Component& { return a.messageBox(); }, { 212, 118, 600, 210 }, "", nullptr, false, {}, 0, 0 },
        { "prevButton", [](const A& a) -> juce::Component& { return a.prevButton(); }, { 609, 54, 46, 50 }, "", "Recall previous Program.", true, resource(BinaryData::prev_png, BinaryData::prev_pngSize), 2, 0 },
        { "nextButton", [](const A& a) -> juce::Component& { return a.nextButton(); }, { 655, 54, 46, 50 }, "", "Recall next Program.", true, resource(BinaryData::next_png, BinaryData::next_pngSize), 2, 0 },
        { "writeButton", [](const A& a) -> juce::Component& { return a.writeButton(); }, { 320, 54, 46, 50 }, "", "Click to overwrite current Program, right click to select a different Program number.", true, resource(BinaryData::write_png, BinaryData::write_pngSize), 2, 0 },
        { "fileButton", [](const A& a) -> juce::Component& { return a.fileButton(); }, { 366, 54, 46, 50 }, "", "Import/Export presets/banks and other functions.", true, resource(BinaryData::file_png, BinaryData::file_pngSize), 2, 0 },
        { "programName", [](const A& a) -> juce::Component& { return a.programName(); }, { 420, 58, 180, 28 }, "", "Click to open the Program list, right click to edit the Program name.", true, {}, 0, 0 },
        { "editButton", [](const A& a) -> juce::Component& { return a.editButton(); }, { 753, 54, 61, 50 }, "", "Click to open/close the Edit Window.", true, resource(BinaryData::edit_png, BinaryData::edit_pngSize), 2, 0 },
        { "settingsButton", [](const A& a) -> juce::Component& { return a.settingsButton(); }, { 814, 54, 58, 50 }, "", "Click to open/close the Setting Window.", true, resource(BinaryData::settings_png, BinaryData::settings_pngSize), 2, 0 },
        { "helpButton", [](const A& a) -> juce::Component& { return a.helpButton(); }, { 872, 54, 61, 50 }, "", "Click for an helpful menu.", true, resource(BinaryData::help_png, BinaryData::help_pngSize), 2, 0 },
        { "meterLamp", [](const A& a) -> juce::Component& { return a.meterLamp(); }, { 158, 112, 121, 61 }, "", nullptr, true, resource(BinaryData::meter_png, BinaryData::meter_pngSize), 2, 1 },
        { "meterNeedle", [](const A& a) -> juce::Component& { return a.meterNeedle(); }, { 158, 112, 121, 61 }, "", nullptr, true, resource(BinaryData::needle_png, BinaryData::needle_pngSize), 97, 1 },
        { "meterGlass", [](const A& a) -> juce::Component& { return a.meterGlass(); }, { 158, 112, 121, 61 }, "", nullptr, true, resource(BinaryData::meterol_png, BinaryData::meterol_pngSize), 2, 1 },
        { "peakLed", [](const A& a) -> juce::Component& { return a.peakLed(); }, { 79, 97, 93, 96 }, "", nullptr, true, {}, 0, 0 },
        { "inputLeftKnob", [](const A& a) -> juce::Component& { return a.inputLeftKnob(); }, { 88, 224, 75, 75 }, "input_l", "Input level of the left channel.", true, knob, 97, 48 },
        { "inputRightKnob", [](const A& a) -> juce::Component& { return a.inputRightKnob(); }, { 183, 224, 75, 75 }, "input_r", "Input level of the right channel.", true, knob, 97, 48 },
        { "dryLevelKnob", [](const A& a) -> juce::Component& { return a.dryLevelKnob(); }, { 279, 224, 75, 75 }, "dry_lev", "Level of the dry signal.", true, knob, 97, 96 },
        { "repeatRateKnob", [](const A& a) -> juce::Component& { return a.repeatRateKnob(); }, { 529, 224, 75, 75 }, "rpt_rate", "Adjusts the delay time (delay between repetitions).", true, knob, 97, 48 },
        { "intensityKnob", [](const A& a) -> juce::Component& { return a.intensityKnob(); }, { 624, 224, 75, 75 }, "intensity", "Adjusts the delay feedback (amount of repetitions).", true, knob, 97, 48 },
        { "echoVolumeKnob", [](const A& a) -> juce::Component& { return a.echoVolumeKnob(); }, { 736, 224, 75, 75 }, "echo_vol", "Adjusts the volume of the Echo signal.", true, knob, 97, 48 },
        { "bassKnob", [](const A& a) -> juce::Component& { return a.bassKnob(); }, { 529, 135, 75, 75 }, "eq_bass", "Bass equalization of the Echo signal.", true, knob, 97, 48 },
        { "trebleKnob", [](const A& a) -> juce::Component& { return a.trebleKnob(); }, { 624, 135, 75, 75 }, "eq_treb", "Treble equalization of the Echo signal.", true, knob, 97, 48 },
        { "reverbVolumeKnob", [](const A& a) -> juce::Component& { return a.reverbVolumeKnob(); }, { 736, 135, 75, 75 }, "rev_vol", "Adjusts the volume of the Reverb signal.", true, knob, 97, 12 },
        { "modeKnob", [](const A& a) -> juce::Component& { return a.modeKnob(); }, { 390, 163, 90, 90 }, "mode_sel", "Select one of the 12 available modes.", true, resource(BinaryData::knob_large_png, BinaryData::knob_large_pngSize), 12, 6 },
        { "drySwitch", [](const A& a) -> juce::Component& { return a.drySwitch(); }, { 405, 304, 63, 64 }, "dry_sw", "Switch the dry signal on or off.", true, resource(BinaryData::dry_png, BinaryData::dry_pngSize), 2, 1 },
        { "mainsSwitch", [](const A& a) -> juce::Component& { return a.mainsSwitch(); }, { 804, 205, 132, 120 }, "mains", "Turns the effect on or off.", true, resource(BinaryData::power_png, BinaryData::power_pngSize), 2, 1 },
        { "syncSwitch", [](const A& a) -> juce::Component& { return a.syncSwitch(); }, { 631, 304, 63, 64 }, "sync_sw", "Enables the synchronization with song tempo.", true, resource(BinaryData::tempo_png, BinaryData::tempo_pngSize), 2, 0 },
        { "writeSlotSelector", [](const A& a) -> juce::Component& { return a.writeSlotSelector(); }, { 212, 123, 600, 200 }, "", nullptr, false, {}, 0, 0 },
        { "editPanel", [](const A& a) -> juce::Component& { return a.editPanel(); }, { 0, 92, 1020, 324 }, "", nullptr, false, {}, 0, 0 },
        { "settingsPanel", [](const A& a) -> juce::Component& { return a.settingsPanel(); }, { 272, 92, 480, 240 }, "", nullptr, false, {}, 0, 0 },
        { "aboutScreen", [](const A& a) -> juce::Component& { return a.aboutScreen(); }, { 0, 0, 1024, 447 }, "", nullptr, false, {}, 0, 0 },
    };
    // clang-format on
}

TEST_F(EditorTest, EveryChildInItsPlaceAndOrderWithItsIdPictureAndTooltip)
{
    // The editor is closed before the parameters are reset because it reads their state when it is
    // built. Resetting while it is open would leave the frames in the table unchecked at
    // construction.
    closeEditor();
    for (int index = 0; index < kMainControls; ++index)
        parameter(index).setValue(parameter(index).getDefaultValue());
    openEditor();

    // The panel has one fixed size, and every bounds value in the table is relative to it.
    EXPECT_EQ(editor->getBounds(), Rectangle<int>(0, 0, 1024, 447));
    const auto rows = expectedChildren();
    // ASSERT rather than EXPECT, because the loop below indexes the editor's children by row
    // position and would step past the end if the counts differed.
    ASSERT_EQ(editor->getNumChildComponents(), (int) rows.size());

    for (size_t i = 0; i < rows.size(); ++i)
    {
        const auto& row = rows[i];
        SCOPED_TRACE(row.member);
        auto& child = row.get(*access);
        // Child index is z-order, bottom to top, so matching by address checks both that the child
        // is present and that it is stacked in the right place.
        EXPECT_EQ(editor->getChildComponent((int) i), &child) << "out of order";
        EXPECT_EQ(child.getBounds(), row.bounds);
        // An empty componentId in the table becomes an empty juce::String, so those rows require
        // that the child has no id.
        EXPECT_EQ(child.getComponentID(), juce::String(row.componentId));
        EXPECT_EQ(child.isVisible(), row.visible);

        // Children that are not SettableTooltipClient give nullptr here.
        auto* client = dynamic_cast<juce::SettableTooltipClient*>(&child);
        if (row.tooltip == nullptr)
        {
            // A row without a tooltip passes either when the child cannot hold a tooltip or when
            // its tooltip is empty.
            EXPECT_TRUE(client == nullptr || client->getTooltip().isEmpty());
        }
        else
        {
            // When a tooltip is expected, a child that is not a tooltip client is compared as an
            // empty string, so it fails against the expected text.
            EXPECT_EQ(client != nullptr ? client->getTooltip() : juce::String(), juce::String(row.tooltip));
        }

        if (row.strip.isValid())
        {
            // The child's painting must match its frame exactly. For example, the dry level knob
            // opens at its default on frame 96, the last of its 97 frames.
            EXPECT_EQ(largestDifference(paintComponent(child), frameOf(row.strip, row.frames, row.frameShown)), 0)
                << "frame " << row.frameShown;
        }
    }

    // The peak LED is its glow picture at opacity 0: nothing shows.
    EXPECT_EQ(countDrawnPixels(paintComponent(access->peakLed())), 0);

    // The panels cover what lies below them; the MIDI-learn menu listens to
    // the knobs and switches and is nobody's child.
    EXPECT_TRUE(access->editPanel().isOpaque());
    // Checks that the context menu has no parent and is not on the desktop, so it is created but
    // not shown at opening.
    EXPECT_TRUE(access->settingsPanel().isOpaque());
    EXPECT_EQ(access->contextMenu().getParentComponent(), nullptr);
    EXPECT_FALSE(access->contextMenu().isOnDesktop());
}

TEST_F(EditorTest, KnobsLabelAndBackgroundAreSetUpAsThePanelNeeds)
{
    for (int index = 0; index < kMainControls; ++index)
    {
        // Only filmstrip sliders are checked here. Controls of other types, such as the switches,
        // fail the cast and are skipped.
        auto* knob = dynamic_cast<FilmstripSlider*>(&access->control(index));
        if (knob == nullptr)
            continue;
        SCOPED_TRACE(parameterInfo[index].id);
        EXPECT_EQ(knob->getSliderStyle(), juce::Slider::RotaryHorizontalVerticalDrag);
        EXPECT_EQ(knob->getTextBoxPosition(), juce::Slider::NoTextBox);
        EXPECT_FALSE(knob->getSliderSnapsToMousePosition());
        EXPECT_EQ(knob->getMouseDragSensitivity(), 128);
        // The mode selector is the one stepped knob: 0 to 11 in whole steps, and it does not stop
        // at its ends. Every other knob runs continuously from 0 to 1 and stops at both ends.
        const bool mode = index == kModeSelect;
        EXPECT_EQ(knob->getMinimum(), 0.0);
        EXPECT_EQ(knob->getMaximum(), mode ? 11.0 : 1.0);
        EXPECT_EQ(knob->getInterval(), mode ? 1.0 : 0.0);
        EXPECT_EQ(knob->getRotaryParameters().stopAtEnd, ! mode);
        // The value text is the engine's text of the parameter's value.
        EXPECT_EQ(knob->getTextFromValue(knob->getValue()), processor->getParameterDisplayText(index));
        EXPECT_TRUE(knob->getTextFromValue(knob->getValue()).isNotEmpty());
    }

    auto& label = access->programName();
    // Program 0's name is expected, matching the state the fixture opens the editor with.
    EXPECT_EQ(label.getText(), processor->getProgramName(0));
    EXPECT_TRUE(label.getFont().isBold());
    EXPECT_EQ(label.getFont().getHeight(), 14.0f);
    EXPECT_EQ(label.findColour(juce::Label::textColourId), juce::Colour(0xffabab2a));
    EXPECT_FALSE(label.isEditableOnSingleClick());
    EXPECT_FALSE(label.isEditableOnDoubleClick());
    // Edits are dropped when focus is lost, so a rename only takes effect when it is committed.
    EXPECT_TRUE(label.doesLossOfFocusDiscardChanges());
    EXPECT_EQ(label.getMouseCursor(), juce::MouseCursor(juce::MouseCursor::PointingHandCursor));
    // All seven panel buttons, plus the label above, show the pointing-hand cursor.
    for (auto* button : { &access->writeButton(), &access->fileButton(), &access->nextButton(), &access->prevButton(),
                          &access->editButton(), &access->settingsButton(), &access->helpButton() })
        EXPECT_EQ(button->getMouseCursor(), juce::MouseCursor(juce::MouseCursor::PointingHandCursor));

    // The background fills the panel; the editor has one size.
    juce::Image background(juce::Image::ARGB, 1024, 447, true);
    {
        // The inner scope destroys the Graphics context before the background image is compared.
        juce::Graphics g(background);
        editor->paint(g);
    }
    // A one-frame strip is the whole picture, so frameOf gives the background image as it is.
    EXPECT_EQ(largestDifference(background,
                                frameOf(resource(BinaryData::background_png, BinaryData::background_pngSize), 1, 0)),
              0);
    EXPECT_FALSE(editor->isResizable());
    // Calling resized() again must leave the fixed layout unchanged; the first knob stays where
    // the table puts it.
    editor->resized();
    EXPECT_EQ(access->inputLeftKnob().getBounds(), Rectangle<int>(88, 224, 75, 75));
}

TEST_F(EditorTest, TooltipsFollowTheSettingWhenThePanelOpens)
{
    // At opening, tooltips are enabled, the tooltip window is hidden, and it is not a child of the
    // editor.
    EXPECT_TRUE(access->tooltipWindow().tipsEnabled);
    EXPECT_FALSE(access->tooltipWindow().isVisible());
    EXPECT_EQ(access->tooltipWindow().getParentComponent(), nullptr);

    closeEditor();
    // The setting is changed while the editor is closed, so the new editor must pick it up when it
    // is built.
    processor->setGlobalSetting(kShowToolTips, 0);
    openEditor();
    EXPECT_FALSE(access->tooltipWindow().tipsEnabled);
}

// The label shows the failure text for an empty name until the program
// changes; the first ticks do not rewrite it.
TEST_F(EditorTest, EmptyProgramNameShowsTheFailureTextUntilTheProgramChanges)
{
    closeEditor();
    // The name is emptied while the editor is closed, so the editor meets the empty name during
    // construction.
    processor->changeProgramName(0, "");
    ASSERT_TRUE(processor->getProgramName(0).isEmpty());
    openEditor();

    EXPECT_EQ(access->programName().getText(), "Couldn't load Programs!");
    // Program 0 is recorded as already shown. The ticks that follow see no program change and so
    // leave the failure text in place.
    EXPECT_EQ(access->lastShownProgram(), 0);
    for (int i = 0; i < 3; ++i)
        tick();
    EXPECT_EQ(access->programName().getText(), "Couldn't load Programs!");

    // A program change followed by one tick rewrites the label and the recorded program.
    processor->setCurrentProgram(5);
    tick();
    EXPECT_EQ(access->programName().getText(), processor->getProgramName(5));
    EXPECT_EQ(access->lastShownProgram(), 5);
}

// The panel's state at opening is the processor's: the constructor refreshes
// once before the first paint.
TEST_F(EditorTest, OpeningShowsTheProcessorsStateAtOnce)
{
    closeEditor();
    processor->setCurrentProgram(7);
    parameter(kRepeatRate).setValue(0.25f);
    // The normalised value 3/11 maps to 3 on the mode knob's 0 to 11 scale.
    parameter(kModeSelect).setValue(3.0f / 11.0f);
    parameter(kSyncSwitch).setValue(1.0f);
    openEditor();

    EXPECT_EQ(access->repeatRateKnob().getValue(), 0.25);
    EXPECT_EQ(access->modeKnob().getValue(), 3.0);
    EXPECT_TRUE(access->syncSwitch().getToggleState());
    EXPECT_EQ(access->programName().getText(), processor->getProgramName(7));
    // Exactly one refresh has run by the time the editor is open: the one its constructor
    // performs.
    EXPECT_EQ(access->tickCounter(), 1);
}

// The overlays are laid out as the editor lays them out, hidden until used;
// the step buttons act at the press.
TEST_F(EditorTest, OverlaysAreLaidOutAndHiddenAndTheStepButtonsActAtThePress)
{
    auto& box = access->messageBox();
    // Each dialog button is 120 wide and inset 150 from its side: cancel starts at x 150, and OK
    // at 600 - 150 - 120 = 330.
    EXPECT_EQ(box.width, 600);
    EXPECT_EQ(box.height, 210);
    EXPECT_EQ(box.buttonInset, 150);
    EXPECT_EQ(box.lblTitle.getBounds(), Rectangle<int>(10, 10, 590, 30));
    EXPECT_EQ(box.lblMessage.getBounds(), Rectangle<int>(10, 35, 590, 150));
    EXPECT_EQ(box.cancelButton.getBounds(), Rectangle<int>(150, 160, 120, 40));
    EXPECT_EQ(box.okButton.getBounds(), Rectangle<int>(330, 160, 120, 40));
    EXPECT_FALSE(box.isAskingQuestion());

    // The slot chooser and the About screen exist from the start, but the chooser has not been
    // started.
    EXPECT_FALSE(access->writeSlotSelector().isRunning());
    EXPECT_EQ(access->aboutScreen().getVersionLabel().getBounds(), Rectangle<int>(157, 380, 710, 24));

    // Only the two step buttons fire on the press. Every other button fires on release.
    EXPECT_TRUE(access->nextButton().getTriggeredOnMouseDown());
    EXPECT_TRUE(access->prevButton().getTriggeredOnMouseDown());
    for (auto* button : { &access->writeButton(), &access->fileButton(), &access->editButton(),
                          &access->settingsButton(), &access->helpButton() })
        EXPECT_FALSE(button->getTriggeredOnMouseDown());
}

// The editor and everything it owns goes with it; the processor keeps its
// state.
TEST_F(EditorTest, ClosingLeavesTheProcessorAsItWas)
{
    // The value is set while the editor is open, to show that closing the editor does not reset
    // the processor.
    parameter(kIntensity).setValue(0.3f);
    closeEditor();
    EXPECT_EQ(parameter(kIntensity).getValue(), 0.3f);
    openEditor();
    // The knob holds the float widened to double, which is not exactly 0.3, so the expected value
    // is written the same way.
    EXPECT_EQ(access->intensityKnob().getValue(), double(0.3f));
}
} // namespace
