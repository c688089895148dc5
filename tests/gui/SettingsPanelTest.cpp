// The global-settings panel on a processor in a temporary data folder.
#include "ProcessorFixture.h"
#include "core/GlobalSettings.h"
#include "support/ComponentSnapshot.h"
#include "ui/panels/ZelvinoSettingsPanel.h"

#include <gtest/gtest.h>

#include <limits>

namespace
{
// Each test gets a new processor from makeProcessor; the panel is made only on demand.
class SettingsPanelTest : public ProcessorTest
{
protected:
    void SetUp() override { processor = makeProcessor(); }
    // Destroying the panel rewrites Settings.xml, so this happens here at a fixed point rather
    // than being left to member destruction.
    void TearDown() override { panel.reset(); }

    ZelvinoSettingsPanel& makePanel()
    {
        // Assigning replaces any earlier panel, which is destroyed at that moment.
        panel = std::make_unique<ZelvinoSettingsPanel>(processor.get());
        return *panel;
    }

    // This needs makePanel first, because the child is looked up by component ID on the current
    // panel.
    juce::ComboBox& outputLevel() { return *dynamic_cast<juce::ComboBox*>(panel->findChildWithID("glb_olv")); }
    juce::ToggleButton& toggle(const char* id)
    {
        return *dynamic_cast<juce::ToggleButton*>(panel->findChildWithID(id));
    }

    std::unique_ptr<Processor> processor;
    std::unique_ptr<ZelvinoSettingsPanel> panel;
};

TEST_F(SettingsPanelTest, BuiltFromTheSettingsTable)
{
    auto& p = makePanel();
    EXPECT_EQ(p.getWidth(), 480);
    EXPECT_EQ(p.getHeight(), 240);
    EXPECT_TRUE(p.isOpaque());
    EXPECT_EQ(p.getNumChildComponents(), 4); // combo box, its label, two tick boxes

    auto& combo = outputLevel();
    EXPECT_EQ(combo.getName(), "glb_olv");
    EXPECT_EQ(combo.getBounds(), juce::Rectangle<int>(140, 44, 200, 24));
    EXPECT_FALSE(combo.isTextEditable());
    // Items carry ids 1 to 5 in order; index 2, 0 dB, is the default selection.
    const char* texts[] = { "-3 dB", "-1,5 dB", "0 dB", "+1,5 dB", "+3 dB" };
    ASSERT_EQ(combo.getNumItems(), 5);
    for (int i = 0; i < 5; ++i)
    {
        EXPECT_EQ(combo.getItemText(i), texts[i]);
        EXPECT_EQ(combo.getItemId(i), i + 1);
    }
    EXPECT_EQ(combo.getSelectedItemIndex(), 2);

    juce::Label* label = nullptr;
    // Takes the last Label among the children; the child count above allows only one.
    for (auto* child : p.getChildren())
        if (auto* l = dynamic_cast<juce::Label*>(child))
            label = l;
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getText(), "Output Level");
    EXPECT_EQ(label->getAttachedComponent(), &combo);
    EXPECT_TRUE(label->isAttachedOnLeft());
    // The label ends where the combo box starts, at x 140.
    EXPECT_EQ(label->getRight(), 140);
    EXPECT_FALSE(label->isEditable());

    EXPECT_EQ(toggle("glb_stt").getButtonText(), "Show Tool Tips");
    EXPECT_EQ(toggle("glb_stt").getBounds(), juce::Rectangle<int>(140, 82, 250, 24));
    EXPECT_TRUE(toggle("glb_stt").getToggleState());
    EXPECT_EQ(toggle("glb_rpc").getButtonText(), "Receive MIDI Program");
    EXPECT_EQ(toggle("glb_rpc").getBounds(), juce::Rectangle<int>(140, 120, 250, 24));
    EXPECT_FALSE(toggle("glb_rpc").getToggleState());
}

// Each item gives its level and exactly the gain of that level; the output
// gain is always one of the five.
TEST_F(SettingsPanelTest, OutputLevelItemsGiveTheLevelsAndTheirExactGains)
{
    makePanel();
    const struct
    {
        int item;
        int level;
        float gain;
    } cases[] = {
        { 3, 3, 1.1892071f }, { 0, 0, 0.70710677f }, { 1, 1, 0.8408964f }, { 4, 4, 1.4142135f }, { 2, 2, 1.0f },
    };
    for (const auto& c : cases)
    {
        // A synchronous notification makes the panel write the setting before the checks below
        // run.
        outputLevel().setSelectedItemIndex(c.item, juce::sendNotificationSync);
        EXPECT_EQ(processor->getGlobalSetting(kOutputLevel), c.level);
        EXPECT_EQ(processor->getOutputGain(), c.gain) << "item " << c.item;
    }

    // What no item gives is held to the range; an unknown id or no number
    // changes nothing.
    const struct
    {
        const char* id;
        double value;
        int level;
    } direct[] = {
        { "glb_olv", 3.9, 3 },     { "glb_olv", -1.0, 0 },
        { "glb_olv", 1.0e300, 4 }, { "glb_olv", std::numeric_limits<double>::quiet_NaN(), 4 },
        { "GLB_OLV", 1.0, 4 },     { "glb_xyz", 1.0, 4 },
    };
    for (const auto& d : direct)
    {
        panel->setSetting(d.id, d.value);
        EXPECT_EQ(processor->getGlobalSetting(kOutputLevel), d.level) << d.id << " " << d.value;
        EXPECT_EQ(processor->getOutputGain(), outputGainForLevel(d.level));
    }
    // Direct writes to the output level leave the two tick-box settings at their defaults.
    EXPECT_EQ(processor->getGlobalSetting(kShowToolTips), 1);
    EXPECT_EQ(processor->getGlobalSetting(kReceiveMidiProgram), 0);
}

TEST_F(SettingsPanelTest, TickBoxesSetTheirSettings)
{
    makePanel();
    toggle("glb_stt").setToggleState(false, juce::sendNotificationSync);
    EXPECT_EQ(processor->getGlobalSetting(kShowToolTips), 0);
    toggle("glb_stt").setToggleState(true, juce::sendNotificationSync);
    EXPECT_EQ(processor->getGlobalSetting(kShowToolTips), 1);
    toggle("glb_rpc").setToggleState(true, juce::sendNotificationSync);
    EXPECT_EQ(processor->getGlobalSetting(kReceiveMidiProgram), 1);
    // The tick boxes leave the output level at its default of 2.
    EXPECT_EQ(processor->getGlobalSetting(kOutputLevel), 2);
}

// A settings file with values out of range: the processor holds them to the
// range when it reads them, so the panel shows a real item.
TEST_F(SettingsPanelTest, ShowsTheStoredSettings)
{
    // The processor is dropped first, so the new one reads the file written below when it is made.
    processor.reset();
    ASSERT_TRUE(dataFile("Settings.xml")
                    .replaceWithText(
                        "<ZELVINOSETTINGS><SETTING ID=\"glb_olv\" Value=\"7\"/><SETTING ID=\"glb_stt\" Value=\"0\"/>"
                        "<SETTING ID=\"glb_rpc\" Value=\"5\"/></ZELVINOSETTINGS>"));
    processor = makeProcessor();
    makePanel();
    // Value 7 shows as the last item, index 4; a glb_rpc value of 5 shows as ticked.
    EXPECT_EQ(outputLevel().getSelectedItemIndex(), 4);
    EXPECT_FALSE(toggle("glb_stt").getToggleState());
    EXPECT_TRUE(toggle("glb_rpc").getToggleState());
    // Toggling off and on again stores 1, not the 5 from the file.
    toggle("glb_rpc").setToggleState(false, juce::sendNotificationSync);
    toggle("glb_rpc").setToggleState(true, juce::sendNotificationSync);
    EXPECT_EQ(processor->getGlobalSetting(kReceiveMidiProgram), 1);
}

// Settings.xml is rewritten when the panel goes, changed or not.
TEST_F(SettingsPanelTest, SettingsFileIsRewrittenWhenThePanelCloses)
{
    const auto file = dataFile("Settings.xml");
    for (const bool change : { false, true })
    {
        makePanel();
        if (change)
            outputLevel().setSelectedItemIndex(0, juce::sendNotificationSync);
        // The file is deleted just before the panel goes, so any file found afterwards was written
        // by the panel's destruction.
        file.deleteFile();
        panel.reset();
        ASSERT_TRUE(file.existsAsFile());
        const auto xml = juce::parseXML(file);
        ASSERT_NE(xml, nullptr);
        // The second pass selects item 0, while the first keeps the default of 2; each pass writes
        // one SETTING element per setting, three in all.
        EXPECT_EQ(xml->getChildByAttribute("ID", "glb_olv")->getIntAttribute("Value"), change ? 0 : 2);
        EXPECT_EQ(xml->getNumChildElements(), 3);
    }
}

TEST_F(SettingsPanelTest, ScreenshotOfThePanel)
{
    auto& p = makePanel();
    // Painted over white, so the background check below sees how much of what lies behind shows
    // through.
    const auto picture = paintComponent(p, juce::Colours::white);
    saveScreenshot(picture, "settings-panel");
    EXPECT_EQ(picture.getPixelAt(240, 12), juce::Colour(0xffc0c0c0)) << "the title bar";
    EXPECT_EQ(picture.getPixelAt(1, 120), juce::Colour(0xffc0c0c0)) << "the frame";
    const auto background = picture.getPixelAt(400, 200); // 0xf91f2222 on black, whatever lies behind
    EXPECT_NEAR(background.getRed(), 0x1e, 1);
    EXPECT_NEAR(background.getGreen(), 0x21, 1);
    EXPECT_NEAR(background.getBlue(), 0x21, 1);
}
} // namespace
