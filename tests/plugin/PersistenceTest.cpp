// What the processor keeps in its data folder besides the bank: Settings.xml
// and MidiMap.xml, read at construction and written at destruction, and one
// data folder shared by several processors, as the three deliverables share
// it.
#include "CompareSamples.h"
#include "ProcessorFixture.h"
#include "TestSignal.h"

#include <thread>

namespace
{
// Reads the whole file, so that what the processor wrote can be compared byte for byte with a
// fixture.
juce::MemoryBlock bytesOf(const juce::File& file)
{
    juce::MemoryBlock block;
    file.loadFileAsData(block);
    return block;
}

// A reference file from the folder the build names in ZELVINO_CORE_FIXTURES.
juce::MemoryBlock fixture(const char* name)
{
    return bytesOf(juce::File(ZELVINO_CORE_FIXTURES).getChildFile(name));
}

using PersistenceTest = ProcessorTest;

// Each entry starts on its parameter's default controller, on any channel, with the full window.
// Output level 2 gives gain 1.0.
TEST_F(PersistenceTest, WithoutFilesTheDefaultsStandAndDestructionWritesThemByteForByte)
{
    auto processor = makeProcessor();
    EXPECT_EQ(processor->getGlobalSetting(kOutputLevel), 2);
    EXPECT_EQ(processor->getGlobalSetting(kShowToolTips), 1);
    EXPECT_EQ(processor->getGlobalSetting(kReceiveMidiProgram), 0);
    EXPECT_EQ(processor->getOutputGain(), 1.0f);
    for (int i = 0; i < kNumParameters; ++i)
    {
        const auto entry = processor->getMidiMapEntry(i);
        EXPECT_EQ(entry.cc, parameterInfo[i].defaultCc);
        EXPECT_EQ(entry.channel, 0);
        EXPECT_EQ(entry.min, 0);
        EXPECT_EQ(entry.max, 127);
    }

    // Destroying the processor is what writes both files, so their bytes can only be compared
    // after the reset.
    processor.reset();
    EXPECT_EQ(bytesOf(dataFile("Settings.xml")), fixture("Settings-defaults.xml"));
    EXPECT_EQ(bytesOf(dataFile("MidiMap.xml")), fixture("MidiMap-defaults.xml"));
}

// An output level outside 0..4 in the file is held to the range, so the gain
// is one of the five levels and the block path uses it.
TEST_F(PersistenceTest, SettingsFromTheFileSetTheOutputGainThatTheBlockUses)
{
    // The gains fit 2 to the power (level − 2) / 4: level 0 gives 0.7071 and level 4 gives 1.4142.
    // A value of 7 and the int minimum are held to the two ends.
    const struct
    {
        const char* value;
        int level;
        float gain;
    } cases[] = {
        { "0", 0, 0.70710677f },
        { "4", 4, 1.4142135f },
        { "7", 4, 1.4142135f },
        { "-2147483648", 0, 0.70710677f },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.value);
        // The file names only glb_olv and glb_rpc, so tool tips keep their default of 1.
        ASSERT_TRUE(dataFile("Settings.xml")
                        .replaceWithText(juce::String("<zelvinosettings><SETTING ID=\"glb_olv\" Value=\"") + c.value
                                         + "\"/><SETTING ID=\"glb_rpc\" Value=\"1\"/></zelvinosettings>"));
        auto processor = makeProcessor();
        EXPECT_EQ(processor->getGlobalSetting(kOutputLevel), c.level);
        EXPECT_EQ(processor->getGlobalSetting(kShowToolTips), 1);
        EXPECT_EQ(processor->getGlobalSetting(kReceiveMidiProgram), 1);
        EXPECT_EQ(processor->getOutputGain(), c.gain);

        processor->prepareToPlay(44100.0, 512);
        auto signal = makeTestSignal(44100.0, 2048);
        auto expected = signal;
        // The reference applies the case's gain, so any differing sample shows that the block did
        // not use the gain read from the file.
        ReferencePath reference(44100.0, defaultSteps(), c.gain);
        reference.process(expected.left.data(), expected.right.data(), (int) expected.left.size());
        float* channels[] = { signal.left.data(), signal.right.data() };
        juce::AudioBuffer<float> buffer(channels, 2, (int) signal.left.size());
        juce::MidiBuffer midi;
        processor->processBlock(buffer, midi);
        EXPECT_EQ(firstDifference(signal.left, expected.left), -1);
        EXPECT_EQ(firstDifference(signal.right, expected.right), -1);
    }

    // setGlobalSetting holds the level to 0..4 as the file reader does: 99 becomes 4. Level 3
    // gives 2 to the power 1/4, which is 1.1892.
    auto processor = makeProcessor();
    processor->setGlobalSetting(kOutputLevel, 3);
    EXPECT_EQ(processor->getOutputGain(), 1.1892071f);
    processor->setGlobalSetting(kOutputLevel, 99);
    EXPECT_EQ(processor->getGlobalSetting(kOutputLevel), 4);
}

TEST_F(PersistenceTest, TheMidiMapFileIsLoadedAtStartAndMapFilesOfTheUsersChoiceLater)
{
    // The repeat-rate window 127..0 is inverted, so controller value 27 on channel 2 gives step
    // 127 − 27 = 100. The intensity row names only its controller.
    ASSERT_TRUE(
        dataFile("MidiMap.xml")
            .replaceWithText("<ZELVINOMIDIMAP><PARAM ID=\"rpt_rate\" CC=\"7\" Channel=\"2\" Min=\"127\" Max=\"0\"/>"
                             "<PARAM ID=\"intensity\" CC=\"8\"/></ZELVINOMIDIMAP>"));
    auto processor = makeProcessor();
    processor->prepareToPlay(44100.0, 64);
    runBlock(*processor, { juce::MidiMessage::controllerEvent(2, 7, 27) });
    EXPECT_EQ(processor->getXvqParameter(kRepeatRate)->getStep(), 100);
    EXPECT_EQ(processor->getMidiMapEntry(kIntensity).max, 0) << "a missing Max reads 0";

    // The test never creates the chosen folder, and the file name holds a space; saving is still
    // expected to succeed.
    const auto chosen = dataFile("chosen/My Map.xml");
    processor->setMidiMapEntry(kTreble, { 9, 3, 10, 20, {} });
    EXPECT_TRUE(processor->saveMidiMap(chosen.getFullPathName()));
    // A different entry goes in between, so that the load has something to change back.
    processor->setMidiMapEntry(kTreble, { 1, 1, 1, 1, {} });
    ASSERT_TRUE(processor->loadMidiMap(chosen.getFullPathName()));
    const auto entry = processor->getMidiMapEntry(kTreble);
    EXPECT_EQ(entry.cc, 9);
    EXPECT_EQ(entry.channel, 3);
    EXPECT_EQ(entry.min, 10);
    EXPECT_EQ(entry.max, 20);

    // Loads fail for an empty path, a relative name, a missing file and a file whose root is not a
    // MIDI map. Saves fail for an empty path and a relative name.
    EXPECT_FALSE(processor->loadMidiMap({}));
    EXPECT_FALSE(processor->loadMidiMap("My Map.xml"));
    EXPECT_FALSE(processor->loadMidiMap(dataFile("missing.xml").getFullPathName()));
    ASSERT_TRUE(dataFile("bad.xml").replaceWithText("<ZELVINOSETTINGS/>"));
    EXPECT_FALSE(processor->loadMidiMap(dataFile("bad.xml").getFullPathName()));
    EXPECT_FALSE(processor->saveMidiMap({}));
    EXPECT_FALSE(processor->saveMidiMap("My Map.xml"));
    // A folder where the file should be: nothing can be written there.
    ASSERT_TRUE(dataFile("taken.xml").createDirectory());
    EXPECT_FALSE(processor->saveMidiMap(dataFile("taken.xml").getFullPathName()));
    // None of the failed loads or saves changed the entry that was loaded from the chosen file.
    EXPECT_EQ(processor->getMidiMapEntry(kTreble).cc, 9);
}

// Processors that start together in an empty folder all end with the factory
// bank, and none takes another's fresh file for damage. What one stores is
// seen by the next to start; the last one destroyed leaves its settings and
// map.
TEST_F(PersistenceTest, ProcessorsShareOneDataFolder)
{
    // Four processors are constructed at once, each on its own thread, in one empty folder.
    const auto folder = dataFolder.file("shared");
    std::vector<std::unique_ptr<Processor>> processors(4);
    {
        std::vector<std::thread> starts;
        for (auto& p : processors)
            starts.emplace_back([&p, &folder] { p = newProcessor(folder); });
        for (auto& t : starts)
            t.join();
    }
    for (auto& p : processors)
        EXPECT_EQ(p->getProgramName(0), "Zelvinomk2 Tape Echo");
    EXPECT_EQ(folder.getNumberOfChildFiles(juce::File::findFiles, "*.bak*"), 0);
    // The bank and the update check's day file, nothing left over.
    EXPECT_EQ(folder.getNumberOfChildFiles(juce::File::findFilesAndDirectories | juce::File::ignoreHiddenFiles), 2);
    EXPECT_TRUE(folder.getChildFile("tmp.bin").existsAsFile());

    auto& first = processors[0];
    // processors[1] is called last because it is destroyed last, below.
    auto& last = processors[1];
    first->getXvqParameter(kIntensity)->setValue(valueOfStep(3, 127));
    first->storeProgramToSlot(5, "Shared");
    first->setGlobalSetting(kOutputLevel, 0);
    first->setMidiMapEntry(kTreble, { 12, 0, 0, 127, {} });
    last->setGlobalSetting(kOutputLevel, 4);
    EXPECT_EQ(last->getProgramName(5), "Needs service") << "a running processor keeps its bank";

    // The order of destruction decides the files. processors[1] writes its settings and map after
    // the others do, so its files replace those of the first.
    processors[0].reset();
    processors[2].reset();
    processors[3].reset();
    processors[1].reset();

    // A new processor sees slot 5 as the first stored it, but the output level and map of the
    // last. The last never mapped treble, so that entry has no controller.
    Processor next(folder);
    EXPECT_EQ(next.getProgramName(5), "Shared");
    next.setCurrentProgram(5);
    EXPECT_EQ(next.getXvqParameter(kIntensity)->getStep(), 3);
    EXPECT_EQ(next.getGlobalSetting(kOutputLevel), 4);
    EXPECT_EQ(next.getMidiMapEntry(kTreble).cc, -1);
}
} // namespace
