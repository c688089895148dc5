// The edit and settings panels and the MIDI-learn menus in the editor, on the
// display with the mouse: the buttons open and close the panels with their
// fades, the panel opened last lies in front, the tooltips follow "Show Tool
// Tips" when the settings panel closes, the edit panel follows the
// parameters only while it is open, and a right click on a control opens the
// MIDI-learn menu of its parameter, through which a controller is learnt.
#include "EditorFixture.h"
#include "MessageLoop.h"
#include "MidiBlock.h"
#include "support/ComponentSnapshot.h"
#include "support/FindComponent.h"
#include "support/SyntheticMouse.h"

#include "core/GlobalSettings.h"
#include "core/ParameterStep.h"

#include <atomic>
#include <thread>

namespace
{
constexpr int kFadeMs = 100;

class EditorPanelsTest : public EditorTest
{
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        window = std::make_unique<TestWindow>(juce::Rectangle<int>(0, 0, 1024, 447));
        window->place(*editor, { 0, 0, 1024, 447 });
        mouse = std::make_unique<SyntheticMouse>(*window);
        childrenAtRest = editor->getNumChildComponents();
    }

    void TearDown() override
    {
        juce::PopupMenu::dismissAllActiveMenus();
        mouse.reset();
        if (editor != nullptr)
            window->removeChildComponent(editor.get());
        EditorTest::TearDown();
        window.reset();
        runMessagesFor(20); // callbacks of closed menus find their owners gone
    }

    // Where a component of the editor lies in the window.
    juce::Point<int> centreOf(juce::Component& c) const
    {
        return editor->getLocalPoint(&c, c.getLocalBounds().getCentre());
    }

    void click(juce::Component& c) { mouse->click(centreOf(c)); }
    void rightClick(juce::Component& c) { mouse->click(centreOf(c), juce::ModifierKeys::rightButtonModifier); }

    static juce::ComponentAnimator& animator() { return juce::Desktop::getInstance().getAnimator(); }

    // Lets a fade run to its end: the panel's last picture gone, the panel
    // fully opaque when shown.
    void finishFade(juce::Component& panel)
    {
        ASSERT_TRUE(runMessagesUntil(
            [&] { return ! animator().isAnimating(&panel) && editor->getNumChildComponents() == childrenAtRest; }));
    }

    juce::Component* topChild() const { return editor->getChildComponent(editor->getNumChildComponents() - 1); }

    template <typename Type>
    Type& childWithId(juce::Component& parent, const juce::String& id)
    {
        auto* child = dynamic_cast<Type*>(parent.findChildWithID(id));
        EXPECT_NE(child, nullptr) << id;
        return *child;
    }

    juce::Slider& editSlider(const juce::String& id) { return childWithId<juce::Slider>(access->editPanel(), id); }

    // The open menu's window, once it is there.
    juce::Component* openMenuWindow()
    {
        runMessagesUntil([] { return juce::Component::getCurrentlyModalComponent() != nullptr; });
        return juce::Component::getCurrentlyModalComponent();
    }

    void dismissMenu(CContextMenu& menu)
    {
        EXPECT_TRUE(juce::PopupMenu::dismissAllActiveMenus());
        ASSERT_TRUE(runMessagesUntil([&] { return menu.getOpenMenuIndex() == -1; }));
        ASSERT_TRUE(runMessagesUntil([] { return juce::Component::getCurrentlyModalComponent() == nullptr; }));
    }

    // The editor as the screen shows it with a window over it, on a white
    // ground where the window reaches beyond the editor.
    juce::Image editorWith(juce::Component& over)
    {
        const auto editorArea = editor->getScreenBounds();
        const auto area = editorArea.getUnion(over.getScreenBounds());
        juce::Image picture(juce::Image::ARGB, area.getWidth(), area.getHeight(), true);
        juce::Graphics g(picture);
        g.fillAll(juce::Colours::white);
        g.drawImageAt(paintComponent(*editor), editorArea.getX() - area.getX(), editorArea.getY() - area.getY());
        g.drawImageAt(paintComponent(over), over.getScreenX() - area.getX(), over.getScreenY() - area.getY());
        return picture;
    }

    std::unique_ptr<TestWindow> window;
    std::unique_ptr<SyntheticMouse> mouse;
    int childrenAtRest = 0;
};

// A click shows the hidden panel at once, in front, fading in over 100 ms; a
// click on the shown panel hides it at once while its picture fades out in
// its place, also when the fade-in has not ended yet.
TEST_F(EditorPanelsTest, EachButtonOpensAndClosesItsPanelWithAFade)
{
    struct Case
    {
        const char* name;
        FilmstripButton& button;
        juce::Component& panel;
    };
    for (const auto& c : { Case { "edit", access->editButton(), access->editPanel() },
                           Case { "settings", access->settingsButton(), access->settingsPanel() } })
    {
        SCOPED_TRACE(c.name);
        ASSERT_FALSE(c.panel.isVisible());

        click(c.button);
        EXPECT_TRUE(c.panel.isVisible());
        EXPECT_EQ(topChild(), &c.panel);
        EXPECT_LT(c.panel.getAlpha(), 1.0f);
        EXPECT_TRUE(animator().isAnimating(&c.panel));
        finishFade(c.panel);
        EXPECT_TRUE(c.panel.isVisible());
        EXPECT_EQ(c.panel.getAlpha(), 1.0f);

        // Closing: the panel is hidden at once; a picture of it fades below
        // where it was and goes when the fade ends.
        click(c.button);
        EXPECT_FALSE(c.panel.isVisible());
        ASSERT_EQ(editor->getNumChildComponents(), childrenAtRest + 1);
        auto* picture = editor->getChildComponent(childrenAtRest - 1);
        EXPECT_NE(picture, &c.panel);
        EXPECT_EQ(picture->getBounds(), c.panel.getBounds());
        EXPECT_EQ(editor->getChildComponent(childrenAtRest), &c.panel) << "the picture lies behind the panel";
        finishFade(c.panel);
        EXPECT_FALSE(c.panel.isVisible());

        // Two clicks within the fade-in: the second finds the panel shown
        // (the fade makes it visible at once) and closes it again.
        click(c.button);
        const float alphaAtSecondClick = c.panel.getAlpha();
        click(c.button);
        EXPECT_LT(alphaAtSecondClick, 1.0f);
        EXPECT_FALSE(c.panel.isVisible());
        finishFade(c.panel);
        EXPECT_FALSE(c.panel.isVisible());

        // And it opens again, fully.
        click(c.button);
        finishFade(c.panel);
        EXPECT_TRUE(c.panel.isVisible());
        EXPECT_EQ(c.panel.getAlpha(), 1.0f);
        click(c.button);
        finishFade(c.panel);
    }
}

// A host may close the editor while a panel fades in and the other fades
// out: the fades end with it, and nothing of the editor stays with the
// desktop's animator.
TEST_F(EditorPanelsTest, ClosingTheEditorEndsTheFades)
{
    click(access->settingsButton());
    finishFade(access->settingsPanel());
    click(access->editButton());
    click(access->settingsButton());
    ASSERT_TRUE(animator().isAnimating(&access->editPanel()));
    ASSERT_TRUE(animator().isAnimating(&access->settingsPanel()));
    ASSERT_EQ(editor->getNumChildComponents(), childrenAtRest + 1);

    window->removeChildComponent(editor.get());
    closeEditor();
    EXPECT_FALSE(animator().isAnimating());
    runMessagesFor(2 * kFadeMs);
    EXPECT_FALSE(animator().isAnimating());
}

// Both panels may be open; the one opened last lies in front of the other
// and of every other overlay, and takes the clicks where they overlap.
TEST_F(EditorPanelsTest, ThePanelOpenedLastIsInFront)
{
    auto& edit = access->editPanel();
    auto& settings = access->settingsPanel();
    const auto overlap = centreOf(settings);
    ASSERT_TRUE(edit.getBounds().contains(overlap));

    click(access->settingsButton());
    finishFade(settings);
    click(access->editButton());
    finishFade(edit);
    EXPECT_TRUE(settings.isVisible());
    EXPECT_EQ(topChild(), &edit);
    EXPECT_TRUE(edit.isParentOf(editor->getComponentAt(overlap)) || editor->getComponentAt(overlap) == &edit);
    saveScreenshot(paintComponent(*editor), "editor-edit-panel-over-settings");

    // Closed and opened again, the settings panel comes back in front.
    click(access->settingsButton());
    finishFade(settings);
    click(access->settingsButton());
    finishFade(settings);
    EXPECT_EQ(topChild(), &settings);
    EXPECT_EQ(editor->getChildComponent(editor->getNumChildComponents() - 2), &edit);
    EXPECT_TRUE(settings.isParentOf(editor->getComponentAt(overlap)) || editor->getComponentAt(overlap) == &settings);
    EXPECT_GT(editor->getIndexOfChildComponent(&edit), editor->getIndexOfChildComponent(&access->aboutScreen()));
}

// Unticking "Show Tool Tips" leaves the tips on until the settings button
// closes the panel; ticking it again works the same way. Closing the edit
// panel leaves them alone.
TEST_F(EditorPanelsTest, TipsFollowTheSettingOnlyWhenTheSettingsPanelCloses)
{
    auto& tips = access->tooltipWindow().tipsEnabled;
    auto& panel = access->settingsPanel();
    auto& showTips = childWithId<juce::ToggleButton>(panel, "glb_stt");
    ASSERT_EQ(processor->getGlobalSetting(kShowToolTips), 1);
    ASSERT_TRUE(tips);

    click(access->settingsButton());
    finishFade(panel);
    click(showTips);
    EXPECT_EQ(processor->getGlobalSetting(kShowToolTips), 0);
    EXPECT_TRUE(tips) << "not while the panel is open";
    click(access->editButton());
    click(access->editButton());
    EXPECT_TRUE(tips) << "not when the edit panel closes";

    click(access->settingsButton());
    EXPECT_FALSE(tips);
    finishFade(panel);

    click(access->settingsButton());
    EXPECT_FALSE(tips) << "not when the panel opens";
    finishFade(panel);
    click(showTips);
    EXPECT_EQ(processor->getGlobalSetting(kShowToolTips), 1);
    EXPECT_FALSE(tips);
    click(access->settingsButton());
    EXPECT_TRUE(tips);
    finishFade(panel);
}

// The refresh reaches the edit panel only while it is open: hidden, its
// controls keep what they showed; opened, they show the parameters at the
// next tick; and the refresh writes nothing back.
TEST_F(EditorPanelsTest, TheEditPanelFollowsTheParametersOnlyWhileOpen)
{
    auto& hiss = editSlider("hiss_lev");
    auto& chorus = childWithId<juce::Button>(access->editPanel(), "47_chor");
    const double builtWith = hiss.getValue();
    ASSERT_FALSE(chorus.getToggleState());

    parameter(kHissLevel).setValue(valueOfStep(90, 127));
    parameter(kChorus).setValue(1.0f);
    tick();
    EXPECT_EQ(hiss.getValue(), builtWith);
    EXPECT_FALSE(chorus.getToggleState());

    click(access->editButton());
    tick();
    EXPECT_EQ(hiss.getValue(), 90.0);
    EXPECT_TRUE(chorus.getToggleState());
    EXPECT_EQ(parameter(kHissLevel).getStep(), 90);

    click(access->editButton());
    parameter(kHissLevel).setValue(valueOfStep(10, 127));
    tick();
    EXPECT_EQ(hiss.getValue(), 90.0);
    EXPECT_EQ(parameter(kHissLevel).getStep(), 10);
    finishFade(access->editPanel());
}

// Controllers arriving on the audio thread while the edit panel is open and
// the refresh runs: the panel's slider and the knob show the last value.
TEST_F(EditorPanelsTest, TheOpenPanelFollowsControllersFromTheAudioThread)
{
    processor->setMidiMapEntry(kHissLevel, { 30, 0, 0, 127, {} });
    processor->setMidiMapEntry(kRepeatRate, { 31, 0, 0, 127, {} });
    processor->prepareToPlay(44100.0, 64);
    click(access->editButton());

    std::atomic<bool> stop { false };
    std::atomic<int> blocks { 0 };
    std::thread audio([&] {
        for (int v = 0; ! stop; v = (v + 1) % 128, ++blocks)
            runMidiBlock(*processor, { juce::MidiMessage::controllerEvent(1, 30, v),
                                       juce::MidiMessage::controllerEvent(2, 31, 127 - v) });
        runMidiBlock(*processor,
                     { juce::MidiMessage::controllerEvent(1, 30, 77), juce::MidiMessage::controllerEvent(1, 31, 11) });
    });
    EXPECT_TRUE(runMessagesUntil([&] {
        tick();
        return blocks > 300;
    }));
    stop = true;
    audio.join();

    tick();
    EXPECT_EQ(editSlider("hiss_lev").getValue(), 77.0);
    EXPECT_EQ(access->repeatRateKnob().getValue(), double(11.0f / 127.0f));
    processor->releaseResources();
    click(access->editButton());
    finishFade(access->editPanel());
}

// A right click on any knob or switch opens the MIDI-learn menu of its
// parameter and leaves the control and its parameter as they were; on the
// open edit panel it opens the panel's menu of the control's parameter.
TEST_F(EditorPanelsTest, ARightClickOpensTheMenuOfTheControlsParameter)
{
    auto& menu = access->contextMenu();
    EXPECT_EQ(menu.getParentComponent(), nullptr);
    EXPECT_FALSE(menu.isVisible());

    for (int index = 0; index < kMainControls; ++index)
    {
        SCOPED_TRACE(parameterInfo[index].id);
        const float before = parameter(index).getValue();
        rightClick(access->control(index));
        EXPECT_EQ(menu.getOpenMenuIndex(), index);
        auto* menuWindow = openMenuWindow();
        ASSERT_NE(menuWindow, nullptr);
        EXPECT_TRUE(menuWindow->isShowing());
        if (index == kRepeatRate)
            saveScreenshot(editorWith(*menuWindow), "editor-midi-learn-menu");
        tick();
        EXPECT_EQ(parameter(index).getValue(), before);
        dismissMenu(menu);
        EXPECT_EQ(parameter(index).getValue(), before);
    }

    // Left clicks on the buttons open no menu.
    click(access->editButton());
    finishFade(access->editPanel());
    EXPECT_EQ(menu.getOpenMenuIndex(), -1);
    EXPECT_EQ(juce::Component::getCurrentlyModalComponent(), nullptr);

    auto& panelMenu = access->editPanel().getContextMenu();
    const struct
    {
        const char* id;
        int index;
    } panelControls[] = { { "tape_len", kTapeLength }, { "47_chor", kChorus }, { "hum_freq", kHumFrequency } };
    for (const auto& c : panelControls)
    {
        SCOPED_TRACE(c.id);
        auto& control = *access->editPanel().findChildWithID(c.id);
        const float before = parameter(c.index).getValue();
        // Inside the control, clear of a slider's value box.
        mouse->click(editor->getLocalPoint(&control, juce::Point<int>(30, control.getHeight() / 2)),
                     juce::ModifierKeys::rightButtonModifier);
        EXPECT_EQ(panelMenu.getOpenMenuIndex(), c.index);
        EXPECT_EQ(menu.getOpenMenuIndex(), -1);
        ASSERT_NE(openMenuWindow(), nullptr);
        if (c.index == kTapeLength)
            saveScreenshot(editorWith(*openMenuWindow()), "editor-edit-panel-midi-learn-menu");
        dismissMenu(panelMenu);
        EXPECT_EQ(parameter(c.index).getValue(), before);
    }
}

// The whole road through the editor: the knob's menu, "Start MIDI Learn",
// a controller arriving in a block, "OK, Done."; then the controller moves
// the parameter, the knob follows and the change is echoed. Closing the
// editor during a learn ends it as Abort.
TEST_F(EditorPanelsTest, AControllerLearntThroughAKnobsMenuMovesTheKnob)
{
    processor->prepareToPlay(44100.0, 64);
    runMidiBlock(*processor); // what construction queued
    auto& menu = access->contextMenu();
    auto& knob = access->echoVolumeKnob();

    rightClick(knob);
    auto* menuWindow = openMenuWindow();
    ASSERT_NE(menuWindow, nullptr);
    // The first item that can be chosen is "Start MIDI Learn".
    menuWindow->keyPressed(juce::KeyPress(juce::KeyPress::downKey));
    menuWindow->keyPressed(juce::KeyPress(juce::KeyPress::returnKey));
    ASSERT_TRUE(runMessagesUntil([&] { return menu.getActiveAlert() != nullptr; }));
    EXPECT_EQ(processor->getMidiLearnIndex(), kEchoVolume);
    saveScreenshot(editorWith(*menu.getActiveAlert()), "editor-midi-learn-alert");

    runMidiBlock(*processor, { juce::MidiMessage::controllerEvent(3, 20, 30) });
    auto* done = findTextButton(*menu.getActiveAlert(), "OK, Done.");
    ASSERT_NE(done, nullptr);
    done->triggerClick();
    ASSERT_TRUE(runMessagesUntil([&] { return menu.getActiveAlert() == nullptr; }));
    EXPECT_EQ(processor->getMidiLearnIndex(), -1);
    const auto learnt = processor->getMidiMapEntry(kEchoVolume);
    EXPECT_EQ(learnt.cc, 20);
    EXPECT_EQ(learnt.channel, 3);

    EXPECT_EQ(runMidiBlock(*processor, { juce::MidiMessage::controllerEvent(3, 20, 100) }),
              (MidiBytes { { 0xB2, 20, 100 } }));
    EXPECT_EQ(parameter(kEchoVolume).getStep(), 100);
    tick();
    EXPECT_EQ(knob.getValue(), double(parameter(kEchoVolume).getValue()));

    // A learn under way when the editor closes ends as Abort.
    rightClick(access->bassKnob());
    menuWindow = openMenuWindow();
    ASSERT_NE(menuWindow, nullptr);
    menuWindow->keyPressed(juce::KeyPress(juce::KeyPress::downKey));
    menuWindow->keyPressed(juce::KeyPress(juce::KeyPress::returnKey));
    ASSERT_TRUE(runMessagesUntil([&] { return menu.getActiveAlert() != nullptr; }));
    runMidiBlock(*processor, { juce::MidiMessage::controllerEvent(1, 21, 5) });
    EXPECT_EQ(processor->getMidiMapEntry(kBass).cc, 21);
    const juce::Component::SafePointer<juce::Component> alert(menu.getActiveAlert());
    window->removeChildComponent(editor.get());
    closeEditor();
    EXPECT_EQ(alert.getComponent(), nullptr);
    EXPECT_EQ(processor->getMidiLearnIndex(), -1);
    EXPECT_EQ(processor->getMidiMapEntry(kBass).cc, -1);
    runMessagesFor(20);
    EXPECT_EQ(juce::Component::getCurrentlyModalComponent(), nullptr);
    processor->releaseResources();
}

// Pictures of the editor with each panel open, for people to look at; each
// checked for what tells it apart from the bare panel.
TEST_F(EditorPanelsTest, ScreenshotsWithEachPanelOpen)
{
    const auto bare = paintComponent(*editor);
    for (const auto& [button, panel, name] :
         { std::tuple<FilmstripButton*, juce::Component*, const char*> { &access->editButton(), &access->editPanel(),
                                                                         "editor-edit-panel-open" },
           std::tuple<FilmstripButton*, juce::Component*, const char*> {
               &access->settingsButton(), &access->settingsPanel(), "editor-settings-panel-open" } })
    {
        SCOPED_TRACE(name);
        click(*button);
        finishFade(*panel);
        const auto open = paintComponent(*editor);
        saveScreenshot(open, name);
        // The panel covers the editor: inside it, below its title, its own
        // background shows (the settings panel's lets 1/40 of what lies
        // below through).
        EXPECT_TRUE(panel->isOpaque());
        const auto inside = panel->getPosition() + juce::Point<int>(6, 30);
        const auto colour = panel == &access->editPanel() ? juce::Colour(0xff0f180f) : juce::Colour(0xf91f2222);
        const auto shown = open.getPixelAt(inside.x, inside.y);
        EXPECT_NE(shown, bare.getPixelAt(inside.x, inside.y));
        EXPECT_NEAR(shown.getRed(), colour.getRed(), 6);
        EXPECT_NEAR(shown.getGreen(), colour.getGreen(), 6);
        EXPECT_NEAR(shown.getBlue(), colour.getBlue(), 6);
        click(*button);
        finishFade(*panel);
    }
}
} // namespace
