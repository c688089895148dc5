// The window of a popup menu that its owner opened asynchronously, so that
// the owner can close the menu, as dismissed, when it goes. JUCE looks at a
// menu's target and deletion check only as the mouse moves over the menu,
// which a host closing the editor need not do: the menu would stay open over
// nothing.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

class OpenMenuWindow
{
public:
    OpenMenuWindow() = default;
    ~OpenMenuWindow();

    // Shows the menu with showMenuAsync, in the look of the editor's menus
    // (which lives as long as the menu's callback), and remembers its window.
    // owner: where the keyboard focus is held while the menu is open when
    // the options name no target component.
    void show(juce::PopupMenu menu, const juce::PopupMenu::Options& options, std::function<void(int result)> callback,
              juce::Component* owner = nullptr);

    // Closes the menu if it is still open; its callback then hears 0 from
    // the message loop.
    void dismiss();

    bool isOpen() const;

private:
    juce::Component::SafePointer<juce::Component> window;

    JUCE_DECLARE_NON_COPYABLE(OpenMenuWindow)
};
