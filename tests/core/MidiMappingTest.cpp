/*
 * Checks how a MIDI map entry turns a controller message into a parameter step, which messages it
 * answers, and the echo bytes it sends back. It also checks how MidiMapStore scans, applies, edits
 * and learns entries. controllerAction decides, for each entry, whether to ignore the message, set
 * a step or stop the scan. forEachControlledParameter reports each parameter a message moves and
 * stops at an empty window.
 */
#include "MidiMapStore.h"
#include "MidiMapping.h"

#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <tuple>
#include <utility>
#include <vector>

namespace
{
// Builds an entry whose fifth member is left empty.
MidiMapEntry entry(int32_t cc, int32_t channel, int32_t min, int32_t max)
{
    return { cc, channel, min, max, {} };
}

// Gets the step an entry gives a controller value by sending the entry's own cc on channel 1.
// Every entry passed here has channel 0, which matches any channel, so the action must be setStep.
int stepFor(const MidiMapEntry& e, int value)
{
    const auto action = controllerAction(e, e.cc, 1, value);
    EXPECT_EQ(action.kind, ControllerAction::setStep);
    return action.step;
}
} // namespace

TEST(MidiMapping, DefaultsFollowTheParameterTable)
{
    const auto map = defaultMidiMap();
    for (int i = 0; i < kNumParameters; ++i)
    {
        const auto& e = map[size_t(i)];
        EXPECT_EQ(e.cc, parameterInfo[i].defaultCc);
        EXPECT_EQ(e.channel, 0);
        EXPECT_EQ(e.min, 0);
        EXPECT_EQ(e.max, 127);
    }
}

TEST(MidiMapping, WindowMapsControllerValuesToSteps)
{
    struct Case
    {
        int32_t min, max;
        std::vector<std::pair<int, int>> valueToStep;
    };
    // Steps are cut, not rounded. In 0..64, value 32 gives 32 × 127 / 64 = 63.5, expected as 63;
    // in 32..96, value 33 gives 127 / 64 = 1.98, expected as 1. Values beyond either end hold at 0
    // or 127. A window with min above max runs backwards, and its expected steps fit 127 minus the
    // forward window's step: for 100..20 at 64, 44 × 127 / 80 = 69.85 is cut to 69, and 127 − 69 =
    // 58.
    const Case cases[] = {
        { 0, 127, { { 0, 0 }, { 1, 1 }, { 64, 64 }, { 126, 126 }, { 127, 127 } } },
        { 0, 64, { { 0, 0 }, { 32, 63 }, { 64, 127 }, { 100, 127 } } },
        { 32, 96, { { 0, 0 }, { 32, 0 }, { 33, 1 }, { 64, 63 }, { 96, 127 }, { 127, 127 } } },
        { 127, 0, { { 0, 127 }, { 64, 63 }, { 127, 0 } } },
        { 100, 20, { { 0, 127 }, { 20, 127 }, { 64, 58 }, { 100, 0 }, { 127, 0 } } },
        // Windows from a damaged file: no overflow, always a step in 0..127.
        // (The tiny constant added to the scale dominates in so wide a window.)
        { INT_MIN, INT_MAX, { { 0, 84 }, { 127, 84 } } },
        { INT_MAX, INT_MIN, { { 0, 43 }, { 127, 43 } } },
        { INT_MIN, INT_MIN + 1, { { 0, 127 }, { 127, 127 } } },
        { INT_MAX - 1, INT_MAX, { { 0, 0 }, { 127, 0 } } },
        { -1000, -999, { { 0, 127 } } },
    };
    // Each value is checked on a fresh entry on cc 7, and a failure prints the window and the
    // value.
    for (const auto& c : cases)
        for (const auto& [value, step] : c.valueToStep)
            EXPECT_EQ(stepFor(entry(7, 0, c.min, c.max), value), step)
                << "window " << c.min << ".." << c.max << " value " << value;
}

TEST(MidiMapping, ControllerAndChannelDecideWhetherAnEntryTakesPart)
{
    struct Case
    {
        MidiMapEntry e;
        int controller, channel;
        ControllerAction::Kind kind;
    };
    // An entry's channel 0 matches every channel; any other channel must equal the message's. The
    // cc is compared whole, with no masking. An empty window (min equal to max) stops the scan
    // only once cc and channel both match; when they don't, the entry is ignored.
    const Case cases[] = {
        { entry(7, 0, 0, 127), 7, 1, ControllerAction::setStep },
        { entry(7, 0, 0, 127), 7, 16, ControllerAction::setStep }, // channel 0: any
        { entry(7, 5, 0, 127), 7, 5, ControllerAction::setStep },  // status 0xB4
        { entry(7, 5, 0, 127), 7, 6, ControllerAction::ignore },
        { entry(7, 0, 0, 127), 8, 1, ControllerAction::ignore },
        { entry(-1, 0, 0, 127), 127, 1, ControllerAction::ignore },
        { entry(135, 0, 0, 127), 7, 1, ControllerAction::ignore }, // 135 & 0x7F is 7: still no match
        { entry(7, 17, 0, 127), 7, 1, ControllerAction::ignore },
        { entry(7, 0, 64, 64), 7, 1, ControllerAction::stopScan }, // empty window
        { entry(7, 3, 5, 5), 7, 4, ControllerAction::ignore },     // no match before the window counts
    };
    for (const auto& c : cases)
        EXPECT_EQ(controllerAction(c.e, c.controller, c.channel, 64).kind, c.kind)
            << "cc " << c.e.cc << " channel " << c.e.channel;
}

TEST(MidiMapping, EchoBytesAndEntriesThatNeverEcho)
{
    struct Case
    {
        MidiMapEntry e;
        int step;
        std::optional<std::array<uint8_t, 3>> bytes;
    };
    // The status byte is 0xB0 plus the channel minus one, with entry channel 0 sent as 0xB0, and
    // the third byte is the step itself. A negative cc, cc 135, or a channel of −1, 17 or INT_MAX
    // gives no echo.
    const Case cases[] = {
        { entry(74, 0, 0, 127), 100, std::array<uint8_t, 3> { 0xB0, 74, 100 } },
        { entry(74, 16, 0, 127), 100, std::array<uint8_t, 3> { 0xBF, 74, 100 } },
        { entry(74, 5, 20, 30), 11, std::array<uint8_t, 3> { 0xB4, 74, 11 } }, // the step, not a controller value
        { entry(0, 1, 0, 127), 127, std::array<uint8_t, 3> { 0xB0, 0, 127 } },
        { entry(-1, 0, 0, 127), 5, std::nullopt },
        { entry(INT_MIN, 0, 0, 127), 5, std::nullopt },
        { entry(135, 0, 0, 127), 5, std::nullopt }, // would have sent controller 7
        { entry(7, 17, 0, 127), 5, std::nullopt },
        { entry(7, -1, 0, 127), 5, std::nullopt },
        { entry(7, INT_MAX, 0, 127), 5, std::nullopt },
    };
    for (const auto& c : cases)
        EXPECT_EQ(controllerEcho(c.e, c.step), c.bytes) << "cc " << c.e.cc << " channel " << c.e.channel;
}

TEST(MidiMapping, SeveralParametersFollowOneControllerUntilAnEmptyWindow)
{
    MidiMapStore store;
    store.set(kRepeatRate, entry(7, 0, 0, 127));
    store.set(kIntensity, entry(7, 0, 127, 0));
    store.set(kEchoVolume, entry(8, 0, 0, 127));

    std::vector<std::pair<int, int>> moved;
    const auto collect = [&](int index, int step) { moved.emplace_back(index, step); };
    // Value 100 sets kRepeatRate to 100 and the reversed kIntensity to 127 − 100 = 27. kEchoVolume
    // listens to cc 8 and stays out. Channel 3 matches because these entries have channel 0.
    store.forEachControlledParameter(7, 3, 100, collect);
    EXPECT_EQ(moved, (std::vector<std::pair<int, int>> { { kRepeatRate, 100 }, { kIntensity, 27 } }));

    // An empty window on the first of them stops the whole scan.
    moved.clear();
    store.set(kInputRight, entry(7, 0, 50, 50));
    store.forEachControlledParameter(7, 3, 100, collect);
    EXPECT_TRUE(moved.empty());

    // Learn gives an entry the controller and a definite channel at once, and
    // the entry takes part in the same message.
    moved.clear();
    MidiMapEntry learned {};
    // The lambda answers whether learning is on. With true, the store writes cc 20 and channel 9
    // and reports the written entry through learned.
    EXPECT_EQ(store.tryLearn(
                  kStereoWidth, 20, 9, [] { return true; }, learned),
              MidiMapStore::LearnResult::written);
    EXPECT_EQ(learned.channel, 9);
    EXPECT_EQ(store.get(kStereoWidth).channel, 9);
    // kInputRight's empty window is on cc 7, so it does not stop this scan for cc 20.
    store.forEachControlledParameter(20, 9, 127, collect);
    EXPECT_EQ(moved, (std::vector<std::pair<int, int>> { { kStereoWidth, 127 } }));
}

TEST(MidiMapping, StoreAppliesOnlyTheEntriesAFileNames)
{
    MidiMapStore store;
    store.set(kBass, entry(1, 2, 3, 4));
    MidiMapUpdate update;
    update.entries[kTreble] = entry(9, 9, 9, 9);
    update.named[kTreble] = true;
    update.entries[kBass] = entry(5, 5, 5, 5); // not named: ignored
    // apply copies only entries whose named flag is set. kBass keeps its own values, and
    // kInputLeft, which nothing touched, keeps the store's max of 127.
    store.apply(update);
    EXPECT_EQ(store.get(kBass).cc, 1);
    EXPECT_EQ(store.get(kTreble).max, 9);
    EXPECT_EQ(store.get(kInputLeft).max, 127);
}

TEST(MidiMapping, StoreChangesOneFieldAndLearnsOnlyWhileLearningLasts)
{
    MidiMapStore store;
    store.set(kBass, entry(1, 2, 3, 4));
    const struct
    {
        MidiMapField field;
        MidiMapEntry expected;
    } changes[] = {
        { MidiMapField::cc, entry(9, 2, 3, 4) },
        { MidiMapField::channel, entry(9, 9, 3, 4) },
        { MidiMapField::min, entry(9, 9, 9, 4) },
        { MidiMapField::max, entry(9, 9, 9, 9) },
    };
    for (const auto& c : changes)
    {
        // Each change sets one field to 9 and leaves the rest, so the expected entries build up
        // field by field.
        store.update(kBass, [&](MidiMapEntry& e) { setMidiMapEntryField(e, c.field, 9); });
        const auto e = store.get(kBass);
        EXPECT_EQ(std::make_tuple(e.cc, e.channel, e.min, e.max),
                  std::make_tuple(c.expected.cc, c.expected.channel, c.expected.min, c.expected.max));
    }

    MidiMapEntry learned = entry(-5, -5, -5, -5);
    // With the predicate false, nothing is written and learned keeps its −5 values.
    EXPECT_EQ(store.tryLearn(
                  kBass, 20, 3, [] { return false; }, learned),
              MidiMapStore::LearnResult::notLearning);
    EXPECT_EQ(store.get(kBass).cc, 9);
    EXPECT_EQ(learned.cc, -5) << "nothing learnt, nothing reported";

    EXPECT_EQ(store.tryLearn(
                  kBass, 20, 3, [] { return true; }, learned),
              MidiMapStore::LearnResult::written);
    const auto e = store.get(kBass);
    // Learning replaces only cc and channel; min and max stay at the 9 set by the field changes
    // above.
    EXPECT_EQ(std::make_tuple(e.cc, e.channel, e.min, e.max), std::make_tuple(20, 3, 9, 9));
    EXPECT_EQ(std::make_tuple(learned.cc, learned.channel, learned.min, learned.max), std::make_tuple(20, 3, 9, 9));
}
