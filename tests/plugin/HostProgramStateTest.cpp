// The host's view of the programs (selection, the 200 ms rule, names) and
// the plug-in state: its bytes, round trips and the reader's tolerance.
#include "ProcessorFixture.h"
#include "core/ProgramFiles.h"

#include <climits>
#include <cstring>

namespace
{
// JUCE's binary XML wrapper around a text, with the length that the header
// claims (by default the text's).
juce::MemoryBlock wrapState(const std::string& text, int64_t storedLength = -1, bool terminatingZero = true)
{
    juce::MemoryBlock block;
    const uint32_t magic = 0x21324356u;
    // A negative storedLength means the text's own size. The value is cast to 32 bits unsigned, so
    // 0x80000000 is written as 2^31, not as a negative number.
    const auto length = uint32_t(storedLength >= 0 ? storedLength : int64_t(text.size()));
    block.append(&magic, 4);
    block.append(&length, 4);
    block.append(text.data(), text.size());
    // The one zero byte is what makes the header's length equal to the total size minus 9: 4 magic
    // bytes, 4 length bytes and the zero.
    if (terminatingZero)
        block.append("", 1);
    return block;
}

// Builds the XML declaration plus a root element around the children, with no whitespace between
// children. The root can be swapped to test that other roots are rejected.
std::string stateText(const std::string& children, const std::string& root = "ZELVINOMK2PRESET")
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?> <" + root + ">" + children + "</" + root + ">";
}

std::string nameOf(const ProgramRecord& record)
{
    // Copies the record's name field into a std::string so names compare with plain EXPECT_EQ.
    return std::string(readTextField(record.name));
}

class HostProgramTest : public ProcessorTest
{
protected:
    // Swaps the processor's clock for ManualClock::read. The 200 ms rule is then driven only by
    // ManualClock::advance, not by real time.
    std::unique_ptr<Processor> makeClockedProcessor()
    {
        auto processor = makeProcessor();
        ProcessorTestAccess::setClock(*processor, &ManualClock::read);
        return processor;
    }

    static void loadState(Processor& processor, const juce::MemoryBlock& state)
    {
        // Passes the whole block, size cast to int, as a host would.
        processor.setStateInformation(state.getData(), (int) state.getSize());
    }
};

TEST_F(HostProgramTest, SelectingAProgramAppliesItUnlessItIsCurrentOrOutsideTheBank)
{
    // The host hears of the new program, and of nothing else.
    struct Listener : juce::AudioProcessorListener
    {
        void audioProcessorParameterChanged(juce::AudioProcessor*, int, float) override {}
        // Records every change notice, so the test can check that exactly one arrived and which
        // flags it carried.
        void audioProcessorChanged(juce::AudioProcessor*, const ChangeDetails& details) override
        {
            heard.push_back(details);
        }
        std::vector<ChangeDetails> heard;
    };

    auto processor = makeProcessor();
    // The bank holds 128 programs, so valid indices are 0 to 127.
    EXPECT_EQ(processor->getNumPrograms(), 128);

    Listener listener;
    processor->addListener(&listener);
    processor->setCurrentProgram(3); // "Just springs"
    processor->removeListener(&listener);
    // Attaching the listener only around the one selection means any extra notice, such as latency
    // or parameter info, would show up as a second entry.
    ASSERT_EQ(listener.heard.size(), 1u);
    EXPECT_TRUE(listener.heard[0].programChanged);
    EXPECT_FALSE(listener.heard[0].latencyChanged);
    EXPECT_FALSE(listener.heard[0].parameterInfoChanged);
    EXPECT_EQ(processor->getCurrentProgram(), 3);
    EXPECT_EQ(processor->getXvqParameter(kModeSelect)->getStep(), 11);
    EXPECT_EQ(nameOf(processor->getCurrentProgramRecord()), "Just springs");

    // The current program is not applied again, edits and all.
    processor->getXvqParameter(kModeSelect)->setValue(0.0f);
    // Index 3 is already current, so the edited mode step 0 survives instead of being reset to the
    // program's 11.
    processor->setCurrentProgram(3);
    EXPECT_EQ(processor->getXvqParameter(kModeSelect)->getStep(), 0);

    // Out-of-bank indices, including both int extremes, leave the index at 3, read as an empty
    // name and ignore renames. The unchanged mode step afterwards shows none of them applied a
    // program.
    for (const int index : { -1, 128, 255, INT_MIN, INT_MAX })
    {
        processor->setCurrentProgram(index);
        EXPECT_EQ(processor->getCurrentProgram(), 3) << index;
        EXPECT_EQ(processor->getProgramName(index), juce::String()) << index;
        processor->changeProgramName(index, "x");
    }
    EXPECT_EQ(processor->getXvqParameter(kModeSelect)->getStep(), 0);
}

// Hosts select a program right after restoring a state; within 200 ms of
// the restore that only moves the index. The clock is the processor's seam.
TEST_F(HostProgramTest, WithinTwoHundredMillisecondsOfAStateLoadOnlyTheIndexMoves)
{
    auto source = makeProcessor();
    // Step 5 is chosen to differ from program 8's intensity of 127, so the step read later tells
    // whether the program was applied.
    source->getXvqParameter(kIntensity)->setValue(valueOfStep(5, 127));
    juce::MemoryBlock state;
    source->getStateInformation(state);
    source.reset();

    // The boundary is inclusive at 200. After 199 ms intensity stays at the loaded 5; after 200 ms
    // program 8 overwrites it with 127.
    const struct
    {
        int64_t afterMs;
        bool applies;
    } cases[] = {
        { 0, false }, { 100, false }, { 199, false }, { 200, true }, { 250, true },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.afterMs);
        // Each case builds a fresh processor, so the window it sees is opened only by its own
        // load.
        auto processor = makeClockedProcessor();
        loadState(*processor, state);
        ManualClock::advance(c.afterMs);
        processor->setCurrentProgram(8); // "Self-oscillation (LOUD!)": intensity 127
        // The index moves to 8 in every case; only whether the values are applied depends on the
        // elapsed time.
        EXPECT_EQ(processor->getCurrentProgram(), 8);
        EXPECT_EQ(processor->getXvqParameter(kIntensity)->getStep(), c.applies ? 127 : 5);
    }

    // Unusable data opens the window too.
    auto processor = makeClockedProcessor();
    const char garbage[] = "not a state";
    // sizeof counts the string's terminator, so 12 bytes reach the reader. That is too few to be
    // usable, yet the load still opens the window.
    processor->setStateInformation(garbage, (int) sizeof(garbage));
    ManualClock::advance(150);
    processor->setCurrentProgram(8);
    // 150 ms later program 8 is not applied, and the rejected state set nothing either, so
    // intensity keeps its default.
    EXPECT_EQ(processor->getXvqParameter(kIntensity)->getStep(), parameterInfo[kIntensity].defaultValue);
}

TEST_F(HostProgramTest, NamesAreUtf8CutAtACharacterBoundaryAndOnlyTheBankNameChanges)
{
    auto processor = makeProcessor();
    // A three-byte UTF-8 character, used to land a character across the 127-byte limit of the name
    // field.
    const auto arrow = juce::String::fromUTF8("\xe2\x86\x92");
    const struct
    {
        juce::String given;
        juce::String read;
    } cases[] = {
        { juce::String::repeatedString("b", 200), juce::String::repeatedString("b", 127) },
        { juce::String::fromUTF8("Tr\xc3\xa4ume "
                                 "\xe2\x86\x92 \xf0\x9f\x8e\xb8"),
          juce::String::fromUTF8("Tr\xc3\xa4ume "
                                 "\xe2\x86\x92 \xf0\x9f\x8e\xb8") },
        { juce::String::repeatedString("c", 125) + arrow, juce::String::repeatedString("c", 125) },
        { juce::String::repeatedString("c", 124) + arrow, juce::String::repeatedString("c", 124) + arrow },
        { {}, {} },
    };
    // Each rename of program 0 replaces the previous one. For example, 125 'c' plus the 3-byte
    // character is 128 bytes, so the whole character is dropped rather than split; with 124 'c' it
    // ends at exactly 127 bytes and is kept.
    for (const auto& c : cases)
    {
        processor->changeProgramName(0, c.given);
        EXPECT_EQ(processor->getProgramName(0), c.read);
    }

    // The rename changes only the name the host reads. name2, the current program's edit buffer
    // and program 0 in the bank file all keep the factory name.
    const auto record = processor->getBankProgram(0);
    EXPECT_EQ(std::string(readTextField(record.name2)), "Zelvinomk2 Tape Echo");
    EXPECT_EQ(nameOf(processor->getCurrentProgramRecord()), "Zelvinomk2 Tape Echo");
    ProgramBank fromFile;
    ASSERT_TRUE(readBankFile(dataFile("Zelvino_DefaultBank.ZelvinoBank"), fromFile));
    EXPECT_EQ(nameOf(fromFile[0]), "Zelvinomk2 Tape Echo");
}

// A pasted name may hold control characters: the host's rename and a store
// both keep spaces in their place, in memory and in the bank file.
TEST_F(HostProgramTest, ControlCharactersInACommittedNameBecomeSpaces)
{
    auto processor = makeProcessor();
    const struct
    {
        const char* given;
        const char* kept;
    } cases[] = {
        { "Tape\x01Hall", "Tape Hall" },
        { "\tTab\x7f and Esc\x1b", " Tab  and Esc " },
        { "Line\r\nBreak", "Line  Break" },
        { "Tr\xc3\xa4ume\x1f\xe2\x86\x92", "Tr\xc3\xa4ume \xe2\x86\x92" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.kept);
        const auto given = juce::String::fromUTF8(c.given);
        const auto kept = juce::String::fromUTF8(c.kept);

        // Each control byte becomes one space, with no collapsing: "\r\n" gives two spaces, and
        // DEL and Esc count as control bytes too. Multi-byte UTF-8 characters are kept whole.
        processor->changeProgramName(2, given);
        EXPECT_EQ(processor->getProgramName(2), kept);

        // Storing to slot 3 writes the bank file. The cleaned name lands in both name and name2
        // there, as well as in memory.
        ASSERT_TRUE(processor->storeProgramToSlot(3, given));
        EXPECT_EQ(processor->getProgramName(3), kept);
        ProgramBank fromFile;
        ASSERT_TRUE(readBankFile(dataFile("Zelvino_DefaultBank.ZelvinoBank"), fromFile));
        EXPECT_EQ(nameOf(fromFile[3]), std::string(c.kept));
        EXPECT_EQ(std::string(readTextField(fromFile[3].name2)), std::string(c.kept));
    }
}

TEST_F(HostProgramTest, StateHoldsTheLiveValuesTheProgramAndItsNameAndRoundTripsByteForByte)
{
    auto processor = makeProcessor();
    // Program 5, whose name "Needs service" is expected in the PROGRAM element.
    processor->setCurrentProgram(5);
    setSteps(*processor, deterministicSteps());
    juce::MemoryBlock state;
    processor->getStateInformation(state);

    // Checks the header by hand: 4 magic bytes, a 32-bit length, text starting with the XML
    // declaration, and a final zero byte.
    const auto* bytes = static_cast<const char*>(state.getData());
    EXPECT_EQ(std::string(bytes, 4), "VC2!");
    uint32_t length = 0;
    std::memcpy(&length, bytes + 4, 4);
    EXPECT_EQ(length, state.getSize() - 9);
    EXPECT_EQ(std::string(bytes + 8, 4), "<?xm");
    EXPECT_EQ(bytes[state.getSize() - 1], 0);

    const auto xml = juce::AudioProcessor::getXmlFromBinary(state.getData(), (int) state.getSize());
    ASSERT_NE(xml, nullptr);
    EXPECT_EQ(xml->getTagName(), "ZELVINOMK2PRESET");
    // One PROGRAM element comes first, then one PARAM per parameter in index order. The loop below
    // relies on that order.
    ASSERT_EQ(xml->getNumChildElements(), 1 + kNumParameters);
    const auto* program = xml->getChildElement(0);
    EXPECT_EQ(program->getTagName(), "PROGRAM");
    EXPECT_EQ(program->getStringAttribute("NAME"), "Needs service");
    EXPECT_EQ(program->getStringAttribute("NUMBER"), "5");
    for (int i = 0; i < kNumParameters; ++i)
    {
        const auto* param = xml->getChildElement(1 + i);
        EXPECT_EQ(param->getTagName(), "PARAM");
        EXPECT_EQ(param->getStringAttribute("ID"), parameterInfo[i].id);
        EXPECT_EQ(param->getIntAttribute("ValueMidi"), deterministicSteps()[(size_t) i]);
        // ValueFloat is compared after a cast to float, so it must carry the live normalised value
        // exactly.
        EXPECT_EQ((float) param->getDoubleAttribute("ValueFloat"), processor->getXvqParameter(i)->getValue());
        EXPECT_EQ(param->getAllSubText(), parameterInfo[i].name);
        // Exactly ID, ValueMidi and ValueFloat; the parameter's name is the element's text.
        EXPECT_EQ(param->getNumAttributes(), 3);
    }

    auto restored = makeProcessor();
    // Starting from program 12 shows that the load moves the index to 5 and renames the edit
    // buffer, while bank slot 12 keeps its own name.
    restored->setCurrentProgram(12);
    loadState(*restored, state);
    EXPECT_EQ(stepsOf(*restored), deterministicSteps());
    EXPECT_EQ(restored->getCurrentProgram(), 5);
    EXPECT_EQ(nameOf(restored->getCurrentProgramRecord()), "Needs service");
    EXPECT_EQ(restored->getProgramName(12), "Raindrops"); // the bank is not touched
    juce::MemoryBlock again;
    restored->getStateInformation(again);
    // A second save yields identical bytes, so nothing is lost or reordered in a round trip.
    EXPECT_EQ(again, state);
}

// What a state gives, case by case. Each case starts from program 3 ("Just
// springs": mode 11, reverb 27, width 16) as the edit buffer.
TEST_F(HostProgramTest, StateReaderTolerance)
{
    auto justSprings = defaultSteps();
    justSprings[kModeSelect] = 11;
    justSprings[kReverbVolume] = 27;
    justSprings[kStereoWidth] = 16;
    // Returns the Just springs steps with only the listed indices replaced. A read state changes
    // only the parameters it names; the rest keep the edit buffer's values.
    const auto with = [&](std::initializer_list<std::pair<int, int>> changes) {
        auto steps = justSprings;
        for (const auto& [index, step] : changes)
            steps[(size_t) index] = step;
        return steps;
    };

    struct Case
    {
        const char* what;
        juce::MemoryBlock state;
        bool read;        // false: nothing but the 200 ms window changes
        int program;      // the index afterwards
        std::string name; // the edit buffer's name afterwards
        ParameterSteps steps;
    };
    const std::string repeatRate40 = "<PARAM ID=\"rpt_rate\" ValueMidi=\"40\"/>";
    // Missing PROGRAM attributes give number 0 and an empty name, and the name applies even when
    // NUMBER is out of range. Tag names match in any case but attribute names only exactly: a
    // PARAM with a known ID but no ValueMidi sets step 0. ValueMidi takes its leading integer, so
    // "12abc" gives 12, "abc" gives 0 and " 7" gives 7. The length cases show that a header length
    // shorter than the text, 0, or 2^31 and above rejects the state, while a length past the end
    // of the data is read up to the end.
    const Case cases[] = {
        { "program and one value", wrapState(stateText("<PROGRAM NAME=\"Kept\" NUMBER=\"9\"/>" + repeatRate40)), true,
          9, "Kept", with({ { kRepeatRate, 40 } }) },
        { "no PROGRAM: number 0 and an empty name", wrapState(stateText(repeatRate40)), true, 0, "",
          with({ { kRepeatRate, 40 } }) },
        { "tags in any letter case",
          wrapState(stateText("<program NAME=\"a\" NUMBER=\"2\"/><Param ID=\"rpt_rate\" "
                              "ValueMidi=\"40\"/>",
                              "zelvinomk2preset")),
          true, 2, "a", with({ { kRepeatRate, 40 } }) },
        { "attribute names are exact",
          wrapState(stateText("<PROGRAM name=\"a\" number=\"2\"/><PARAM ID=\"rpt_rate\" "
                              "valuemidi=\"40\"/><PARAM id=\"intensity\" ValueMidi=\"1\"/>")),
          true, 0, "", with({ { kRepeatRate, 0 } }) },
        { "ValueMidi with letters behind the number",
          wrapState(stateText("<PARAM ID=\"rpt_rate\" ValueMidi=\"12abc\"/>"
                              "<PARAM ID=\"intensity\" ValueMidi=\"abc\"/>"
                              "<PARAM ID=\"eq_bass\" ValueMidi=\" 7\"/>")),
          true, 0, "", with({ { kRepeatRate, 12 }, { kIntensity, 0 }, { kBass, 7 } }) },
        { "unknown ids and elements, the later PARAM wins",
          wrapState(stateText("<PARAM ID=\"Rpt_rate\" ValueMidi=\"1\"/><PARAM ValueMidi=\"2\"/><OTHER ID=\"rpt_rate\" "
                              "ValueMidi=\"3\"/>"
                              + repeatRate40 + "<PARAM ID=\"rpt_rate\" ValueMidi=\"41\"/>")),
          true, 0, "", with({ { kRepeatRate, 41 } }) },
        { "NUMBER outside the bank keeps the index",
          wrapState(stateText("<PROGRAM NAME=\"n\" NUMBER=\"128\"/>" + repeatRate40)), true, 3, "n",
          with({ { kRepeatRate, 40 } }) },
        { "negative NUMBER keeps the index", wrapState(stateText("<PROGRAM NAME=\"n\" NUMBER=\"-1\"/>")), true, 3, "n",
          justSprings },
        { "huge NUMBER keeps the index", wrapState(stateText("<PROGRAM NAME=\"n\" NUMBER=\"99999999999\"/>")), true, 3,
          "n", justSprings },
        { "a name longer than the field", wrapState(stateText("<PROGRAM NAME=\"" + std::string(300, 'x') + "\"/>")),
          true, 0, std::string(127, 'x'), justSprings },
        { "bytes that are no UTF-8 in the name", wrapState(stateText("<PROGRAM NAME=\"a\xff\xc3\" NUMBER=\"1\"/>")),
          true, 1, "a\xef\xbf\xbd\xef\xbf\xbd", justSprings },
        { "the text ends at its first zero",
          wrapState(stateText("<PROGRAM NAME=\"z\" NUMBER=\"4\"/>") + std::string(1, '\0') + "garbage"), true, 4, "z",
          justSprings },
        { "stored length shorter than the text", wrapState(stateText(repeatRate40), 30), false, 3, "Just springs",
          justSprings },
        { "stored length beyond the data", wrapState(stateText(repeatRate40), 100000, false), true, 0, "",
          with({ { kRepeatRate, 40 } }) },
        { "stored length 0", wrapState(stateText(repeatRate40), 0), false, 3, "Just springs", justSprings },
        { "stored length above 2^31", wrapState(stateText(repeatRate40), 0x80000000LL), false, 3, "Just springs",
          justSprings },
        { "another root", wrapState(stateText(repeatRate40, "ZELVINOMIDIMAP")), false, 3, "Just springs", justSprings },
        { "no XML", wrapState("ZELVINOMK2PRESET"), false, 3, "Just springs", justSprings },
        { "cut inside an element", wrapState(stateText(repeatRate40).substr(0, 80)), false, 3, "Just springs",
          justSprings },
        { "wrong magic",
          [&] {
              auto b = wrapState(stateText(repeatRate40));
              // Changing one byte of the magic is enough to reject an otherwise valid state.
              static_cast<char*>(b.getData())[0] = 'W';
              return b;
          }(),
          false, 3, "Just springs", justSprings },
        { "nine bytes", wrapState("<", 1, false), false, 3, "Just springs", justSprings },
        { "eight bytes", wrapState("", 1, false), false, 3, "Just springs", justSprings },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        auto processor = makeClockedProcessor();
        // Program 3 sets up the Just springs edit buffer. Advancing 1000 ms closes any window that
        // selection could have opened, before the load under test.
        processor->setCurrentProgram(3);
        ManualClock::advance(1000);
        loadState(*processor, c.state);
        EXPECT_EQ(processor->getCurrentProgram(), c.program);
        EXPECT_EQ(nameOf(processor->getCurrentProgramRecord()), c.name);
        EXPECT_EQ(stepsOf(*processor), c.steps);

        ManualClock::advance(100);
        // Selecting the current program does nothing, so when the load left the index at 1,
        // program 2 is selected instead. The steps stay unchanged even for rejected states,
        // because every load attempt opens the window.
        processor->setCurrentProgram(c.program == 1 ? 2 : 1);
        EXPECT_EQ(stepsOf(*processor), c.steps) << "a state load opens the 200 ms window";
    }

    // Steps outside a parameter's range are held to it.
    auto processor = makeProcessor();
    // Step 300 is clamped to the top of rpt_rate's range, giving 1.0; step -4 is clamped to the
    // bottom of mode_sel's range, giving 0.0.
    loadState(*processor, wrapState(stateText("<PARAM ID=\"rpt_rate\" ValueMidi=\"300\"/>"
                                              "<PARAM ID=\"mode_sel\" ValueMidi=\"-4\"/>")));
    EXPECT_EQ(processor->getXvqParameter(kRepeatRate)->getValue(), 1.0f);
    EXPECT_EQ(processor->getXvqParameter(kModeSelect)->getValue(), 0.0f);
}
} // namespace
