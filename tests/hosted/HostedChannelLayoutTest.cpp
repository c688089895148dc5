// The channels that hosts see: two inputs and two outputs after loading,
// mono and stereo main buses accepted, wider layouts refused.
#include "HostedFixture.h"

#include <pluginterfaces/vst2.x/aeffect.h>

namespace
{
using Layout = juce::AudioProcessor::BusesLayout;

// A subclass of its own, so that this suite is instantiated under its own name for every plug-in
// format.
class HostedChannelLayoutTest : public HostedPluginTest
{
};

// One input and one output bus, matching the single bus of each kind that the plug-in declares.
Layout layoutOf(const juce::AudioChannelSet& in, const juce::AudioChannelSet& out)
{
    Layout layout;
    layout.inputBuses.add(in);
    layout.outputBuses.add(out);
    return layout;
}

TEST_P(HostedChannelLayoutTest, DeclaresTwoInputsAndTwoOutputs)
{
    auto instance = load(44100.0, 512);
    ASSERT_NE(instance, nullptr);
    EXPECT_EQ(instance->getTotalNumInputChannels(), 2);
    EXPECT_EQ(instance->getTotalNumOutputChannels(), 2);
    EXPECT_EQ(instance->getBusCount(true), 1);
    EXPECT_EQ(instance->getBusCount(false), 1);

    // The VST2 check reads the AEffect through the extensions visitor. visitVSTClient is called
    // only for a VST2 instance, so effect stays null if the plug-in exposes none.
    if (! isVst3()) // what VST2 hosts read first; JUCE's host shows only its own layout
    {
        struct EffectOf : juce::ExtensionsVisitor
        {
            void visitVSTClient(const VSTClient& client) override
            {
                effect = static_cast<const AEffect*>(client.getAEffectPtr());
            }
            const AEffect* effect = nullptr;
        } visitor;
        instance->getExtensions(visitor);
        ASSERT_NE(visitor.effect, nullptr);
        EXPECT_EQ(visitor.effect->numInputs, 2);
        EXPECT_EQ(visitor.effect->numOutputs, 2);
    }
}

TEST_P(HostedChannelLayoutTest, AcceptsMonoAndStereoAndRefusesWiderLayouts)
{
    auto instance = load(44100.0, 512);
    ASSERT_NE(instance, nullptr);
    const auto mono = juce::AudioChannelSet::mono();
    const auto stereo = juce::AudioChannelSet::stereo();
    // The cases run in this order on one instance, so a refused case follows whatever layout was
    // accepted before it.
    const struct
    {
        const char* name;
        Layout layout;
        bool accepted;
    } cases[] = {
        { "stereo in, stereo out", layoutOf(stereo, stereo), true },
        { "mono in, mono out", layoutOf(mono, mono), true },
        { "mono in, stereo out", layoutOf(mono, stereo), true },
        { "stereo in, mono out", layoutOf(stereo, mono), true },
        { "5.1 in, 5.1 out", layoutOf(juce::AudioChannelSet::create5point1(), juce::AudioChannelSet::create5point1()),
          false },
        { "stereo in, 5.1 out", layoutOf(stereo, juce::AudioChannelSet::create5point1()), false },
        { "LCR in, LCR out", layoutOf(juce::AudioChannelSet::createLCR(), juce::AudioChannelSet::createLCR()), false },
        { "3 discrete in, 3 discrete out",
          layoutOf(juce::AudioChannelSet::discreteChannels(3), juce::AudioChannelSet::discreteChannels(3)), false },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The check and the actual set must agree. A layout that the check accepts but the set
        // refuses fails here.
        EXPECT_EQ(instance->checkBusesLayoutSupported(c.layout), c.accepted);
        EXPECT_EQ(instance->setBusesLayout(c.layout), c.accepted);
        // A refused layout leaves the last accepted one in place. For example, after "stereo in,
        // mono out" the totals are 2 in and 1 out, so both stay at most 2.
        if (! c.accepted)
        {
            EXPECT_LE(instance->getTotalNumInputChannels(), 2);
            EXPECT_LE(instance->getTotalNumOutputChannels(), 2);
        }
    }
    // Back to stereo, and it plays.
    ASSERT_TRUE(instance->setBusesLayout(layoutOf(stereo, stereo)));
    // The plug-in is prepared again after the layout change, at the rate and block size it was
    // loaded with.
    instance->prepareToPlay(44100.0, 512);
    juce::AudioBuffer<float> buffer(2, 512);
    buffer.clear();
    juce::MidiBuffer midi;
    // One silent block through the restored stereo layout must give only finite samples, with no
    // NaN or infinity.
    instance->processBlock(buffer, midi);
    EXPECT_TRUE(allFinite(buffer));
}
// Runs both tests once for each plug-in format, named by formatName.
INSTANTIATE_TEST_SUITE_P(Formats, HostedChannelLayoutTest, allPluginFormats(), formatName);
} // namespace
