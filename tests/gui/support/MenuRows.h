// A popup menu's rows as a test expects them, and the check of a built menu
// against them.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <vector>

struct MenuRow
{
    enum Kind { header, item, separator } kind;
    int id;
    const char* text;
    juce::uint32 colour; // 0 for the look's own colour
};

// Checks the menu's rows in order against rows: their kind, id, text and
// colour, nothing ticked, no sub-menu and no image, every item enabled, and
// no row more or less. afterItem, when given, is called after the checks of
// each item with the item's index in rows.
void expectMenuRows(const juce::PopupMenu& menu, const std::vector<MenuRow>& rows,
                    const std::function<void(size_t index)>& afterItem = {});
