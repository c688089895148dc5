/*
 * Walks a built popup menu with JUCE's MenuItemIterator and compares each row with the next
 * expected MenuRow. Each comparison runs under a trace of that row's text, so a failure names the
 * row.
 */
#include "MenuRows.h"

#include <gtest/gtest.h>

void expectMenuRows(const juce::PopupMenu& menu, const std::vector<MenuRow>& rows,
                    const std::function<void(size_t index)>& afterItem)
{
    size_t n = 0;
    for (juce::PopupMenu::MenuItemIterator it(menu); it.next(); ++n)
    {
        // This ends the walk before rows is indexed past its end when the menu has extra rows.
        ASSERT_LT(n, rows.size());
        const auto& row = rows[n];
        const auto& item = it.getItem();
        SCOPED_TRACE(row.text);
        EXPECT_EQ(item.isSectionHeader, row.kind == MenuRow::header);
        EXPECT_EQ(item.isSeparator, row.kind == MenuRow::separator);
        EXPECT_EQ(item.itemID, row.id);
        EXPECT_EQ(item.text, row.text);
        EXPECT_EQ(item.colour, juce::Colour(row.colour));
        EXPECT_FALSE(item.isTicked);
        EXPECT_EQ(item.subMenu, nullptr);
        EXPECT_EQ(item.image, nullptr);
        if (row.kind != MenuRow::item)
            continue;
        EXPECT_TRUE(item.isEnabled);
        if (afterItem)
            afterItem(n);
    }
    // This catches a menu with fewer rows than expected.
    EXPECT_EQ(n, rows.size());
}
