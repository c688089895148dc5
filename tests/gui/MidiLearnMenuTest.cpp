// The MIDI-learn menu on a processor in a temporary data folder: the menu as
// a table, every action with its dialogs answered through their real
// windows, learn with controllers arriving through processBlock, and the map
// on disk afterwards.
#include "MessageLoop.h"
#include "ProcessorFixture.h"
#include "core/MidiMapFile.h"
#include "support/ComponentSnapshot.h"
#include "support/FindComponent.h"
#include "ui/editor/CContextMenu.h"

#include <gtest/gtest.h>

#include <tuple>

namespace
{
using Message = juce::MidiMessage;
using Icon = juce::MessageBoxIconType;

// One menu row as the user sees it.
struct Row
{
    // The text is the row's full label, so rows whose sub-menu shows a current value carry that
    // value in the text, such as "MIDI CC (7)".
    juce::String text;
    int id;
    // These four flags are copied as they stand from the JUCE item. A separator row therefore has
    // empty text and id 0.
    bool header, separator, ticked, enabled;
    // This holds the item's own colour. An item that sets none compares equal to a
    // default-constructed juce::Colour.
    juce::Colour colour;
    int subMenuSize; // -1: no sub-menu
};

// Walks only the top level of the menu, since the false asks the iterator not to descend. It
// yields one Row per item, with headers and separators included and in display order. Sub-menus
// are counted here, not flattened into the rows.
std::vector<Row> rowsOf(const juce::PopupMenu& menu)
{
    std::vector<Row> rows;
    for (juce::PopupMenu::MenuItemIterator it(menu, false); it.next();)
    {
        const auto& item = it.getItem();
        // -1 and 0 are kept apart so that a row with no sub-menu differs from a row whose sub-menu
        // is empty.
        int subMenuSize = -1;
        if (item.subMenu != nullptr)
        {
            subMenuSize = 0;
            // Counts every direct item of the sub-menu, one level deep. A sub-menu with OMNI plus
            // sixteen channels gives 17.
            for (juce::PopupMenu::MenuItemIterator sub(*item.subMenu, false); sub.next();)
                ++subMenuSize;
        }
        rows.push_back({ item.text, item.itemID, item.isSectionHeader, item.isSeparator, item.isTicked, item.isEnabled,
                         item.colour, subMenuSize });
    }
    return rows;
}

// Returns the first sub-menu whose row text starts with the prefix. A prefix is used because the
// text ends with the current value, as in "Min. Value (10)". Returns nullptr when no row matches.
const juce::PopupMenu* subMenu(const juce::PopupMenu& menu, const juce::String& prefix)
{
    for (juce::PopupMenu::MenuItemIterator it(menu, false); it.next();)
        if (it.getItem().subMenu != nullptr && it.getItem().text.startsWith(prefix))
            return it.getItem().subMenu.get();
    return nullptr;
}

// Items of a sub-menu: id -> (text, ticked).
std::vector<std::tuple<int, juce::String, bool>> itemsOf(const juce::PopupMenu* menu)
{
    // A null menu gives an empty list. tickedIds on a prefix that matches nothing therefore also
    // comes back empty.
    std::vector<std::tuple<int, juce::String, bool>> items;
    if (menu == nullptr)
        return items;
    for (juce::PopupMenu::MenuItemIterator it(*menu, false); it.next();)
    {
        // Each call also checks that every sub-menu item is enabled, so any use of itemsOf or
        // tickedIds adds this expectation.
        EXPECT_TRUE(it.getItem().isEnabled);
        items.emplace_back(it.getItem().itemID, it.getItem().text, it.getItem().isTicked);
    }
    return items;
}

// Gives the ids of ticked items in menu order. With a single value per field, at most one id is
// expected.
std::vector<int> tickedIds(const juce::PopupMenu* menu)
{
    std::vector<int> ids;
    for (const auto& [id, text, ticked] : itemsOf(menu))
        if (ticked)
            ids.push_back(id);
    return ids;
}

// Only cc, channel, min and max are compared. The fifth member of MidiMapEntry, given as {}
// throughout, is left out of every comparison.
std::tuple<int, int, int, int> fields(const MidiMapEntry& e)
{
    return { e.cc, e.channel, e.min, e.max };
}

// This is a non-default entry: controller 7, channel 5, window 10..100. By the id scheme of the
// sub-menus it ticks 207, 405, 610 and 900.
const MidiMapEntry kNarrowed { 7, 5, 10, 100, {} };

class MidiLearnMenuTest : public ProcessorTest
{
protected:
    void SetUp() override
    {
        // Each test gets a fresh processor. prepareToPlay must come before runBlock can feed it
        // controller messages.
        processor = makeProcessor();
        processor->prepareToPlay(44100.0, 64);
        // The menu is handed the raw processor pointer, so it must be destroyed before the
        // processor. TearDown and mapOnDisk both reset it first.
        menu = std::make_unique<CContextMenu>(processor.get());
    }
    void TearDown() override
    {
        // Resetting an already-null menu, left so by mapOnDisk or a test, is harmless. The
        // processor member goes only after this.
        menu.reset();
        runMessagesFor(20); // callbacks of closed dialogs find the menu gone
    }

    // Presses the button of the open alert and waits until it has acted.
    void answer(const juce::String& buttonText)
    {
        // The pointer is kept so that the wait below ends once the active alert is no longer this
        // one, whether it is null or a new dialog.
        auto* alert = menu->getActiveAlert();
        ASSERT_NE(alert, nullptr);
        auto* button = findTextButton(*alert, buttonText);
        ASSERT_NE(button, nullptr) << buttonText;
        button->triggerClick();
        // An ASSERT failing here returns only from this helper, not from the test that called it.
        ASSERT_TRUE(runMessagesUntil([&] { return menu->getActiveAlert() != alert; }));
    }

    // Checks both the options the menu stored and the live window built from them. A mismatch
    // between the two fails as well.
    void expectAlert(Icon icon, const juce::String& title, const juce::String& message,
                     const juce::StringArray& buttons)
    {
        auto* alert = menu->getActiveAlert();
        ASSERT_NE(alert, nullptr);
        const auto& options = menu->getActiveAlertOptions();
        EXPECT_EQ(options.getIconType(), icon);
        EXPECT_EQ(options.getTitle(), title);
        EXPECT_EQ(alert->getName(), title);
        EXPECT_EQ(options.getMessage(), message);
        // Both counts are asserted before the loop so that buttons[i] and getButtonText(i) stay in
        // range.
        ASSERT_EQ(options.getNumButtons(), buttons.size());
        ASSERT_EQ(alert->getNumButtons(), buttons.size());
        for (int i = 0; i < buttons.size(); ++i)
        {
            EXPECT_EQ(options.getButtonText(i), buttons[i]);
            EXPECT_NE(findTextButton(*alert, buttons[i]), nullptr) << buttons[i];
        }
        // Being modal and showing proves the dialog is on screen and blocks other input, not
        // merely created.
        EXPECT_TRUE(alert->isCurrentlyModal());
        EXPECT_TRUE(alert->isShowing());
    }

    // The map as MidiMap.xml holds it after the processor is destroyed.
    MidiMapEntries mapOnDisk()
    {
        // Menu first, then processor, for the pointer reason above. After this call the test must
        // not touch either member, so each caller makes it its last use of them.
        menu.reset();
        processor.reset();
        const auto update = readMidiMapFile(dataFile("MidiMap.xml").getFullPathName());
        // Every parameter must appear by name in the file. The zero-initialised entries are
        // returned unchanged when the read fails.
        EXPECT_TRUE(update.has_value());
        MidiMapEntries entries {};
        if (update)
            for (int i = 0; i < kNumParameters; ++i)
            {
                EXPECT_TRUE(update->named[(size_t) i]) << i;
                entries[(size_t) i] = update->entries[(size_t) i];
            }
        return entries;
    }

    std::unique_ptr<Processor> processor;
    std::unique_ptr<CContextMenu> menu;
};

TEST_F(MidiLearnMenuTest, TheMenuOfAnUnmappedParameter)
{
    // kRepeatRate has never been mapped here, so this shows the default entry: no controller,
    // OMNI, window 0..127.
    const auto rows = rowsOf(menu->buildMenu(kRepeatRate));
    // The learn row carries one colour and all six map actions another. Headers, separators and
    // sub-menu rows set no colour.
    const juce::Colour learn(0xffee1100), reset(0xff999900), none;
    // Only the learn row (id 1) and the six actions (1001 to 1006) carry ids. Sub-menu rows keep
    // id 0 and are chosen through their items. The sizes are 128 controllers, OMNI plus 16
    // channels, and 128 values each for min and max.
    const std::vector<std::tuple<juce::String, int, bool, bool, juce::Colour, int>> expected = {
        // text, id, header, separator, colour, sub-menu size
        { "Repeat Rate", 0, true, false, none, -1 },
        { "", 0, false, true, none, -1 },
        { "Start MIDI Learn", 1, false, false, learn, -1 },
        { "", 0, false, true, none, -1 },
        { "MIDI CC (Not assigned)", 0, false, false, none, 128 },
        { "MIDI Channel (OMNI)", 0, false, false, none, 17 },
        { "Min. Value (0)", 0, false, false, none, 128 },
        { "Max. Value (127)", 0, false, false, none, 128 },
        { "", 0, false, true, none, -1 },
        { "Unassign this parameter", 1001, false, false, reset, -1 },
        { "Assign default values", 1002, false, false, reset, -1 },
        { "", 0, false, true, none, -1 },
        { "Unassign all parameters", 1003, false, false, reset, -1 },
        { "Assign all to default", 1004, false, false, reset, -1 },
        { "", 0, false, true, none, -1 },
        { "Load MIDI Map from file", 1005, false, false, reset, -1 },
        { "Save MIDI Map to file", 1006, false, false, reset, -1 },
    };
    ASSERT_EQ(rows.size(), expected.size());
    for (size_t i = 0; i < rows.size(); ++i)
    {
        SCOPED_TRACE(i);
        const auto& [text, id, header, separator, colour, subMenuSize] = expected[i];
        EXPECT_EQ(rows[i].text, text);
        EXPECT_EQ(rows[i].id, id);
        EXPECT_EQ(rows[i].header, header);
        EXPECT_EQ(rows[i].separator, separator);
        EXPECT_EQ(rows[i].colour, colour);
        EXPECT_EQ(rows[i].subMenuSize, subMenuSize);
        EXPECT_FALSE(rows[i].ticked);
        EXPECT_TRUE(rows[i].enabled);
    }

    // The menu is built again because rowsOf was given a temporary. The default entry ticks no
    // controller, since cc is -1. It ticks OMNI (400), min 0 (600) and max 127 (927).
    const auto built = menu->buildMenu(kRepeatRate);
    EXPECT_TRUE(tickedIds(subMenu(built, "MIDI CC")).empty());
    EXPECT_EQ(tickedIds(subMenu(built, "MIDI Channel")), std::vector<int> { 400 });
    EXPECT_EQ(tickedIds(subMenu(built, "Min.")), std::vector<int> { 600 });
    EXPECT_EQ(tickedIds(subMenu(built, "Max.")), std::vector<int> { 927 });

    // Item ids encode the value: channel 400 + c with 400 for OMNI, controller 200 + n, min 600 +
    // v and max 800 + v. For example, max 127 is 927.
    const auto channels = itemsOf(subMenu(built, "MIDI Channel"));
    EXPECT_EQ(std::get<1>(channels[0]), "OMNI");
    for (int c = 1; c <= 16; ++c)
        EXPECT_EQ(channels[(size_t) c], std::make_tuple(400 + c, juce::String(c), false));
    const auto mins = itemsOf(subMenu(built, "Min."));
    const auto maxs = itemsOf(subMenu(built, "Max."));
    const auto controllers = itemsOf(subMenu(built, "MIDI CC"));
    for (int v = 0; v <= 127; ++v)
    {
        EXPECT_EQ(std::get<0>(mins[(size_t) v]), 600 + v);
        EXPECT_EQ(std::get<1>(mins[(size_t) v]), juce::String(v));
        EXPECT_EQ(std::get<0>(maxs[(size_t) v]), 800 + v);
        EXPECT_EQ(std::get<1>(maxs[(size_t) v]), juce::String(v));
        EXPECT_EQ(std::get<0>(controllers[(size_t) v]), 200 + v);
        EXPECT_EQ(std::get<1>(controllers[(size_t) v]), CContextMenu::controllerItemText(v));
    }

    // The MIDI-learn menus use the same translucent near-black background as the editor's other
    // menus.
    EXPECT_EQ(menu->getMenuLookAndFeel().findColour(juce::PopupMenu::backgroundColourId), juce::Colour(0xf0101010));
    // Indices outside 0..kNumParameters-1, here -1 and kNumParameters, give an empty menu rather
    // than a header for a missing parameter.
    EXPECT_EQ(menu->buildMenu(-1).getNumItems(), 0);
    EXPECT_EQ(menu->buildMenu(kNumParameters).getNumItems(), 0);
}

TEST_F(MidiLearnMenuTest, TheMenuOfAMappedParameterTicksItsValues)
{
    // kNarrowed gives 207 = 200 + 7, 405 = 400 + 5, 610 = 600 + 10 and 900 = 800 + 100.
    processor->setMidiMapEntry(kHumLevel, kNarrowed);
    const auto built = menu->buildMenu(kHumLevel);
    const auto rows = rowsOf(built);
    EXPECT_EQ(rows[0].text, "Hum Level");
    EXPECT_EQ(rows[4].text, "MIDI CC (7)");
    EXPECT_EQ(rows[5].text, "MIDI Channel (5)");
    EXPECT_EQ(rows[6].text, "Min. Value (10)");
    EXPECT_EQ(rows[7].text, "Max. Value (100)");
    EXPECT_EQ(tickedIds(subMenu(built, "MIDI CC")), std::vector<int> { 207 });
    EXPECT_EQ(tickedIds(subMenu(built, "MIDI Channel")), std::vector<int> { 405 });
    EXPECT_EQ(tickedIds(subMenu(built, "Min.")), std::vector<int> { 610 });
    EXPECT_EQ(tickedIds(subMenu(built, "Max.")), std::vector<int> { 900 });

    // An inverted window and a controller from a file that no item shows.
    processor->setMidiMapEntry(kHumLevel, { 300, 40, 127, 0, {} });
    // Controller 300 and channel 40 lie outside every item's range, so no item is ticked, though
    // the row texts still show the raw numbers. The inverted window still ticks its ends: min 127
    // is 727 and max 0 is 800.
    const auto odd = menu->buildMenu(kHumLevel);
    EXPECT_EQ(rowsOf(odd)[4].text, "MIDI CC (300)");
    EXPECT_EQ(rowsOf(odd)[5].text, "MIDI Channel (40)");
    EXPECT_TRUE(tickedIds(subMenu(odd, "MIDI CC")).empty());
    EXPECT_TRUE(tickedIds(subMenu(odd, "MIDI Channel")).empty());
    EXPECT_EQ(tickedIds(subMenu(odd, "Min.")), std::vector<int> { 727 });
    EXPECT_EQ(tickedIds(subMenu(odd, "Max.")), std::vector<int> { 800 });
}

// JUCE names only some controllers and gives a null pointer for the others;
// those show their number alone.
TEST(MidiLearnMenuItems, ControllerNamesForAll128)
{
    // Counts the controllers JUCE leaves unnamed, to pin that total below.
    int unnamed = 0;
    for (int n = 0; n <= 127; ++n)
    {
        const auto text = CContextMenu::controllerItemText(n);
        const char* name = juce::MidiMessage::getControllerName(n);
        if (name == nullptr)
        {
            ++unnamed;
            EXPECT_EQ(text, juce::String(n));
        }
        else
        {
            EXPECT_EQ(text, juce::String(n) + " " + name);
        }
        // An unnamed controller must not leave a space after its number.
        EXPECT_FALSE(text.endsWithChar(' ')) << n;
    }
    EXPECT_EQ(CContextMenu::controllerItemText(0), "0 Bank Select");
    // 61 unnamed out of 128 means 67 rows carry a name.
    EXPECT_EQ(unnamed, 61);
}

// A sub-menu choice changes that one field at once, and the next menu shows it.
TEST_F(MidiLearnMenuTest, SubMenuChoicesChangeOneFieldAtOnce)
{
    // Four distinct starting values let each case show that exactly one field moved.
    processor->setMidiMapEntry(kTreble, { 1, 2, 3, 4, {} });
    // The cases run in order on the same entry, so each expected tuple builds on the one before.
    // 0, 328 and 417 match no item and leave the entry as the previous case left it.
    const struct
    {
        int id;
        std::tuple<int, int, int, int> entry;
        const char* row;
        int rowIndex;
    } cases[] = {
        { 207, { 7, 2, 3, 4 }, "MIDI CC (7)", 4 },
        { 405, { 7, 5, 3, 4 }, "MIDI Channel (5)", 5 },
        { 400, { 7, 0, 3, 4 }, "MIDI Channel (OMNI)", 5 },
        { 416, { 7, 16, 3, 4 }, "MIDI Channel (16)", 5 },
        { 610, { 7, 16, 10, 4 }, "Min. Value (10)", 6 },
        { 927, { 7, 16, 10, 127 }, "Max. Value (127)", 7 },
        { 800, { 7, 16, 10, 0 }, "Max. Value (0)", 7 },
        { 327, { 127, 16, 10, 0 }, "MIDI CC (127)", 4 },
        { 0, { 127, 16, 10, 0 }, "MIDI CC (127)", 4 },
        { 328, { 127, 16, 10, 0 }, "MIDI CC (127)", 4 }, // no such item
        { 417, { 127, 16, 10, 0 }, "MIDI Channel (16)", 5 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.id);
        menu->handleMenuResult(kTreble, c.id);
        // A sub-menu choice never raises a dialog. It acts at once, unlike the six actions.
        EXPECT_EQ(menu->getActiveAlert(), nullptr);
        EXPECT_EQ(fields(processor->getMidiMapEntry(kTreble)), c.entry);
        EXPECT_EQ(rowsOf(menu->buildMenu(kTreble))[(size_t) c.rowIndex].text, c.row);
    }
    // (-1, 0, 0, 127) is what an entry never set reads as: no controller, OMNI, the full window.
    EXPECT_EQ(fields(processor->getMidiMapEntry(kBass)), std::make_tuple(-1, 0, 0, 127)) << "other entries untouched";
    // The last state, controller 127 with an inverted window 10..0, must reach the file unchanged.
    EXPECT_EQ(fields(mapOnDisk()[kTreble]), std::make_tuple(127, 16, 10, 0));
}

// Resets ask first; only YES changes the map, on disk as well.
TEST_F(MidiLearnMenuTest, ResetsAskFirstAndOnlyYesChangesTheMap)
{
    // The four resets; all marks the two that act on the whole map rather than the chosen
    // parameter.
    const struct
    {
        int id;
        const char* title;
        const char* message;
        bool all;
    } resets[] = {
        { 1001, "Reset parameter?", "Are you sure you want to reset this parameter?", false },
        { 1002, "Assign default values?", "Are you sure you want to restore this parameter to its default values?",
          false },
        { 1003, "Reset whole map?", "Are you sure you want to reset all parameters?", true },
        { 1004, "Revert to default?", "Are you sure you want to revert all parameters to their default values?", true },
    };
    // Each reset is tried with NO first, then YES. Both entries are set again at the start of
    // every round, so no round depends on the one before.
    for (const auto& r : resets)
        for (const bool yes : { false, true })
        {
            SCOPED_TRACE(testing::Message() << r.id << (yes ? " YES" : " NO"));
            processor->setMidiMapEntry(kTreble, kNarrowed);
            processor->setMidiMapEntry(kBass, { 9, 9, 9, 9, {} });
            menu->handleMenuResult(kTreble, r.id);
            expectAlert(Icon::QuestionIcon, r.title, r.message, { "YES", "NO" });
            // The choice alone changes nothing. Only the answer acts.
            EXPECT_EQ(fields(processor->getMidiMapEntry(kTreble)), fields(kNarrowed)) << "nothing before the answer";
            answer(yes ? "YES" : "NO");
            EXPECT_EQ(menu->getActiveAlert(), nullptr);
            const auto treble = processor->getMidiMapEntry(kTreble);
            const auto bass = processor->getMidiMapEntry(kBass);
            // In this test both per-parameter resets, 1001 and 1002, leave treble at the same
            // default fields.
            EXPECT_EQ(fields(treble), yes ? std::make_tuple(-1, 0, 0, 127) : fields(kNarrowed));
            // Bass changes only on YES to one of the whole-map resets. The per-parameter resets
            // leave it at 9, 9, 9, 9.
            EXPECT_EQ(fields(bass), yes && r.all ? std::make_tuple(-1, 0, 0, 127) : std::make_tuple(9, 9, 9, 9));
        }

    // On disk after a last YES to "Unassign this parameter".
    processor->setMidiMapEntry(kTreble, kNarrowed);
    // Bass is set again here because the last round, a YES to 1004, had reset it.
    processor->setMidiMapEntry(kBass, { 9, 9, 9, 9, {} });
    menu->handleMenuResult(kTreble, 1001);
    answer("YES");
    const auto onDisk = mapOnDisk();
    EXPECT_EQ(fields(onDisk[kTreble]), std::make_tuple(-1, 0, 0, 127));
    EXPECT_EQ(fields(onDisk[kBass]), std::make_tuple(9, 9, 9, 9));
}

// While a question is open, nothing else starts; closing the menu object
// closes it as NO.
TEST_F(MidiLearnMenuTest, OneDialogAtATimeAndClosingCountsAsNo)
{
    // 1003 resets the whole map, so a NO or a close would leave treble at kNarrowed, which the end
    // of the test checks.
    processor->setMidiMapEntry(kTreble, kNarrowed);
    menu->handleMenuResult(kTreble, 1003);
    auto* first = menu->getActiveAlert();
    ASSERT_NE(first, nullptr);
    // While the question is open, a second reset, a learn (1), a load (1005) and a new popup are
    // all ignored. The checks below show no new alert, no popup, no chooser and no learn index.
    menu->handleMenuResult(kTreble, 1001);
    menu->handleMenuResult(kTreble, 1);
    menu->handleMenuResult(kTreble, 1005);
    menu->showMidiLearnMenu(kTreble);
    EXPECT_EQ(menu->getActiveAlert(), first);
    EXPECT_EQ(menu->getOpenMenuIndex(), -1);
    EXPECT_FALSE(menu->isChooserOpen());
    EXPECT_EQ(processor->getMidiLearnIndex(), -1);

    // The SafePointer turns null when the alert window is deleted, so the check below sees whether
    // the menu's destruction deleted it.
    const juce::Component::SafePointer<juce::Component> window(first);
    menu.reset();
    EXPECT_EQ(window.getComponent(), nullptr) << "the question closed with the menu";
    // The message loop is run so that any late callback of the closed dialog would run. The entry
    // must still be unchanged, which is an answer of NO.
    runMessagesFor(50);
    EXPECT_EQ(fields(processor->getMidiMapEntry(kTreble)), fields(kNarrowed));
    EXPECT_EQ(juce::Component::getCurrentlyModalComponent(), nullptr);
}

// The menu chosen from, dismissed, and closed with its owner.
TEST_F(MidiLearnMenuTest, TheShownMenuActsOnItsChoiceAndClosesWithItsOwner)
{
    // Showing the menu makes its popup the current modal component. The menu records which
    // parameter it is for until the popup closes.
    menu->showMidiLearnMenu(kBass);
    EXPECT_EQ(menu->getOpenMenuIndex(), kBass);
    ASSERT_NE(juce::Component::getCurrentlyModalComponent(), nullptr);
    menu->showMidiLearnMenu(kTreble); // one at a time
    EXPECT_EQ(menu->getOpenMenuIndex(), kBass);
    // dismissAllActiveMenus returns true when a menu was open. Dismissal is a result with no
    // choice, so the bass entry keeps its defaults.
    EXPECT_TRUE(juce::PopupMenu::dismissAllActiveMenus());
    ASSERT_TRUE(runMessagesUntil([&] { return menu->getOpenMenuIndex() == -1; }));
    EXPECT_EQ(fields(processor->getMidiMapEntry(kBass)), std::make_tuple(-1, 0, 0, 127));

    menu->showMidiLearnMenu(kBass);
    // The popup window is watched through a SafePointer. Unlike the alert above, its end is waited
    // for through the message loop rather than checked right after the reset.
    const juce::Component::SafePointer<juce::Component> window(juce::Component::getCurrentlyModalComponent());
    ASSERT_NE(window.getComponent(), nullptr);
    menu.reset();
    ASSERT_TRUE(runMessagesUntil([&] { return window == nullptr; }));
    EXPECT_EQ(juce::Component::getCurrentlyModalComponent(), nullptr);
}

// Learn: the entry takes the controller and channel of every controller
// message until the alert closes; min and max stay.
TEST_F(MidiLearnMenuTest, LearnKeepsTheLastControllerAfterOkDone)
{
    // The window 20..90 lets the test show that learning keeps min and max while it replaces the
    // controller and channel.
    processor->setMidiMapEntry(kTreble, { -1, 0, 20, 90, {} });
    menu->handleMenuResult(kTreble, 1);
    expectAlert(Icon::InfoIcon, "MIDI Learn",
                "Move any controller on your MIDI device. Close this window when you're done.",
                { "OK, Done.", "Abort" });
    EXPECT_EQ(processor->getMidiLearnIndex(), kTreble);
    EXPECT_TRUE(menu->isLearning());

    // Both messages arrive in one block, and the later one wins. Controller 71 on channel 2
    // replaces the earlier 74, and the window stays 20..90.
    runBlock(*processor, { Message::controllerEvent(2, 74, 30), Message::controllerEvent(2, 71, 55) });
    EXPECT_EQ(fields(processor->getMidiMapEntry(kTreble)), std::make_tuple(71, 2, 20, 90));
    // Window 20..90: (55 - 20) x (127 / 70) gives step 63.
    EXPECT_EQ(processor->getXvqParameter(kTreble)->getStep(), 63) << "the parameter follows at once";

    // OK ends the learn. A controller arriving after that, here 11 on channel 3, no longer changes
    // the entry.
    answer("OK, Done.");
    EXPECT_EQ(processor->getMidiLearnIndex(), -1);
    EXPECT_FALSE(menu->isLearning());
    runBlock(*processor, { Message::controllerEvent(3, 11, 1) });
    EXPECT_EQ(fields(processor->getMidiMapEntry(kTreble)), std::make_tuple(71, 2, 20, 90));
    EXPECT_EQ(fields(mapOnDisk()[kTreble]), std::make_tuple(71, 2, 20, 90));
}

TEST_F(MidiLearnMenuTest, LearnOnAnyChannelTakesTheMessagesChannel)
{
    // The default entry listens on OMNI, channel 0. Learning stores the message's own channel,
    // here 1, rather than keeping OMNI.
    menu->handleMenuResult(kBass, 1);
    runBlock(*processor, { Message::controllerEvent(1, 20, 64) });
    answer("OK, Done.");
    EXPECT_EQ(fields(processor->getMidiMapEntry(kBass)), std::make_tuple(20, 1, 0, 127));

    // "OK, Done." with no controller keeps the entry as it was.
    menu->handleMenuResult(kEchoVolume, 1);
    // No message was sent during this learn, so the entry stays at its defaults.
    answer("OK, Done.");
    EXPECT_EQ(fields(processor->getMidiMapEntry(kEchoVolume)), std::make_tuple(-1, 0, 0, 127));
}

// Abort, and closing the menu object while learning, restore the entry as
// it was before the learn.
TEST_F(MidiLearnMenuTest, AbortAndClosingRestoreTheEntry)
{
    // The loop ends the learn once with Abort and once by replacing the menu object. Replacing it
    // destroys the old menu while the learn alert is still open.
    for (const bool closeInstead : { false, true })
    {
        SCOPED_TRACE(closeInstead ? "closed" : "Abort");
        processor->setMidiMapEntry(kTreble, kNarrowed);
        menu->handleMenuResult(kTreble, 1);
        // During the learn the entry already holds the last controller and channel, with
        // kNarrowed's window kept. This is what ending the learn must undo.
        runBlock(*processor, { Message::controllerEvent(2, 74, 30), Message::controllerEvent(3, 71, 55) });
        EXPECT_EQ(fields(processor->getMidiMapEntry(kTreble)), std::make_tuple(71, 3, 10, 100));
        if (closeInstead)
            menu = std::make_unique<CContextMenu>(processor.get());
        else
            answer("Abort");
        EXPECT_EQ(processor->getMidiLearnIndex(), -1);
        EXPECT_EQ(fields(processor->getMidiMapEntry(kTreble)), fields(kNarrowed));
        // After the learn ends, a new controller message leaves the restored entry alone.
        runBlock(*processor, { Message::controllerEvent(4, 12, 1) });
        EXPECT_EQ(fields(processor->getMidiMapEntry(kTreble)), fields(kNarrowed));
        // The loop is drained so that no dialog from this round is still modal when the next round
        // starts.
        runMessagesFor(20);
        EXPECT_EQ(juce::Component::getCurrentlyModalComponent(), nullptr);
    }
}

// The choosers: JUCE's own browser, starting in the documents folder (the
// save chooser proposing MidiMap.xml there), carrying out the choice.
class MidiLearnMenuChooser : public MidiLearnMenuTest
{
protected:
    // Finds a FileBrowserComponent anywhere inside the current modal window. Returns nullptr when
    // nothing is modal or the modal window holds no browser.
    juce::FileBrowserComponent* browser()
    {
        auto* modal = juce::Component::getCurrentlyModalComponent();
        if (modal == nullptr)
            return nullptr;
        return findDescendant<juce::FileBrowserComponent>(*modal, [](auto&) { return true; });
    }

    // Points the browser at the file's folder and name, then clicks the button whose text is verb.
    // It does not wait, so each caller waits for the chooser itself.
    void choose(const juce::File& file, const juce::String& verb)
    {
        auto* b = browser();
        ASSERT_NE(b, nullptr);
        b->setRoot(file.getParentDirectory());
        b->setFileName(file.getFileName());
        auto* ok = findTextButton(*juce::Component::getCurrentlyModalComponent(), verb);
        ASSERT_NE(ok, nullptr) << verb;
        ok->triggerClick();
    }

    // Clicks Cancel in the modal chooser, then waits until the menu reports it closed.
    void cancel()
    {
        auto* modal = juce::Component::getCurrentlyModalComponent();
        ASSERT_NE(modal, nullptr);
        findTextButton(*modal, "Cancel")->triggerClick();
        ASSERT_TRUE(runMessagesUntil([&] { return ! menu->isChooserOpen(); }));
    }
};

TEST_F(MidiLearnMenuChooser, SaveAndLoadThroughTheChoosers)
{
    // The chooser can only pick inside an existing folder, so the maps directory is created first.
    const auto chosen = dataFile("maps/chosen.xml");
    ASSERT_TRUE(chosen.getParentDirectory().createDirectory());

    processor->setMidiMapEntry(kTreble, kNarrowed);
    menu->handleMenuResult(kTreble, 1006);
    ASSERT_TRUE(menu->isChooserOpen());
    ASSERT_NE(browser(), nullptr);
    EXPECT_TRUE(browser()->isSaveMode());
    // The chooser starts in the user's documents folder, or in the home folder when documents is
    // no directory.
    const auto documents = juce::File::getSpecialLocation(juce::File::userDocumentsDirectory);
    EXPECT_EQ(CContextMenu::getChooserFolder(),
              documents.isDirectory() ? documents : juce::File::getSpecialLocation(juce::File::userHomeDirectory));
    EXPECT_EQ(browser()->getRoot(), CContextMenu::getChooserFolder());
    EXPECT_NE(browser()->getRoot(), juce::File::getCurrentWorkingDirectory()) << "never the host's working folder";
    // The save chooser proposes MidiMap.xml in that folder as its file name.
    EXPECT_EQ(browser()->getSelectedFile(0), CContextMenu::getChooserFolder().getChildFile("MidiMap.xml"));
    EXPECT_EQ(juce::Component::getCurrentlyModalComponent()->getName(), "Save as...");
    saveScreenshot(paintComponent(*juce::Component::getCurrentlyModalComponent()), "midi-map-save-chooser");
    // The file does not exist yet, so saving needs no confirmation. The file exists once the
    // chooser has closed.
    choose(chosen, "Save");
    ASSERT_TRUE(runMessagesUntil([&] { return ! menu->isChooserOpen(); }));
    EXPECT_EQ(menu->getActiveAlert(), nullptr);
    ASSERT_TRUE(chosen.existsAsFile());

    // Saving over an existing file asks first.
    processor->setMidiMapEntry(kTreble, { 33, 0, 0, 127, {} });
    // The second save goes to the same file, so the chooser asks about overwriting before it
    // writes. That question is its own AlertWindow, not the menu's active alert.
    menu->handleMenuResult(kTreble, 1006);
    choose(chosen, "Save");
    ASSERT_TRUE(runMessagesUntil([] {
        auto* modal = dynamic_cast<juce::AlertWindow*>(juce::Component::getCurrentlyModalComponent());
        return modal != nullptr && modal->getName() == "File already exists";
    }));
    findTextButton(*juce::Component::getCurrentlyModalComponent(), "Overwrite")->triggerClick();
    ASSERT_TRUE(runMessagesUntil([&] { return ! menu->isChooserOpen(); }));

    // Load it back through the open chooser.
    processor->setMidiMapEntry(kTreble, { 1, 1, 1, 1, {} });
    // Treble is set to other values first so that the load visibly replaces them.
    menu->handleMenuResult(kTreble, 1005);
    ASSERT_NE(browser(), nullptr);
    EXPECT_FALSE(browser()->isSaveMode());
    EXPECT_EQ(browser()->getRoot(), CContextMenu::getChooserFolder());
    EXPECT_EQ(juce::Component::getCurrentlyModalComponent()->getName(), "Open file...");
    choose(chosen, "Open");
    ASSERT_TRUE(runMessagesUntil([&] { return ! menu->isChooserOpen(); }));
    EXPECT_EQ(menu->getActiveAlert(), nullptr);
    // The loaded values are those of the second save, which proves the overwrite was carried out.
    EXPECT_EQ(fields(processor->getMidiMapEntry(kTreble)), std::make_tuple(33, 0, 0, 127));

    // Cancel changes nothing; closing the menu object closes the chooser.
    menu->handleMenuResult(kTreble, 1005);
    // Cancelling a load must leave the entry as it was.
    cancel();
    EXPECT_EQ(fields(processor->getMidiMapEntry(kTreble)), std::make_tuple(33, 0, 0, 127));
    // This chooser stays open while the menu object is destroyed. Afterwards nothing may be left
    // modal.
    menu->handleMenuResult(kTreble, 1006);
    ASSERT_TRUE(menu->isChooserOpen());
    menu.reset();
    runMessagesFor(50);
    EXPECT_EQ(juce::Component::getCurrentlyModalComponent(), nullptr);
    // The map on disk still holds the last loaded entry, which shows the closed chooser wrote
    // nothing over it.
    const auto onDisk = mapOnDisk();
    EXPECT_EQ(fields(onDisk[kTreble]), std::make_tuple(33, 0, 0, 127));
}

// A file that is no MIDI map, and a file that cannot be written: a warning,
// and the map (and the file) stay as they were.
TEST_F(MidiLearnMenuTest, FailuresToLoadOrSaveShowAWarning)
{
    processor->setMidiMapEntry(kTreble, kNarrowed);
    // The file is valid XML with some other root element, so loading it must fail with the warning
    // rather than change the map.
    const auto settings = dataFile("Settings.xml");
    ASSERT_TRUE(settings.replaceWithText("<ZELVINOSETTINGS/>"));
    menu->loadMidiMapFrom(settings);
    expectAlert(Icon::WarningIcon, "MIDI Map", "This file does not contain a valid MIDI map", { "Ouch..." });
    saveScreenshot(paintComponent(*menu->getActiveAlert()), "midi-map-load-warning");
    answer("Ouch...");
    EXPECT_EQ(fields(processor->getMidiMapEntry(kTreble)), fields(kNarrowed));

    // A directory with an .xml name cannot be written as a file, so the save fails and the
    // directory is left in place.
    const auto folder = dataFile("a folder.xml");
    ASSERT_TRUE(folder.createDirectory());
    menu->saveMidiMapTo(folder);
    expectAlert(Icon::WarningIcon, "MIDI Map", "There was an error trying to write the requested file.", { "Ouch..." });
    answer("Ouch...");
    EXPECT_TRUE(folder.isDirectory());

    // A plain new path saves without any alert. Reading it back gives kNarrowed for treble.
    menu->saveMidiMapTo(dataFile("saved.xml"));
    EXPECT_EQ(menu->getActiveAlert(), nullptr);
    const auto saved = readMidiMapFile(dataFile("saved.xml").getFullPathName());
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(fields(saved->entries[kTreble]), fields(kNarrowed));
}

TEST_F(MidiLearnMenuTest, ScreenshotsOfTheQuestionAndTheLearnAlert)
{
    // 1004 opens the whole-map question, and NO leaves the map unchanged. The learn alert is then
    // closed with Abort, so no entry changes.
    menu->handleMenuResult(kTreble, 1004);
    saveScreenshot(paintComponent(*menu->getActiveAlert()), "midi-map-question");
    answer("NO");
    menu->handleMenuResult(kTreble, 1);
    saveScreenshot(paintComponent(*menu->getActiveAlert()), "midi-learn-alert");
    answer("Abort");
}
} // namespace
