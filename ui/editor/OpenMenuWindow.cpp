#include "OpenMenuWindow.h"

#include "MenuLookAndFeel.h"

OpenMenuWindow::~OpenMenuWindow()
{
    dismiss();
}

void OpenMenuWindow::show(juce::PopupMenu menu, const juce::PopupMenu::Options& options,
                          std::function<void(int result)> callback, juce::Component* owner)
{
    dismiss();
    auto lookAndFeel = makeMenuLookAndFeel();
    menu.setLookAndFeel(lookAndFeel.get());

    // JUCE closes a menu as soon as none of the program's components has the
    // keyboard focus and none of its windows is focused, once one had been,
    // and the panel's controls keep no focus: the control that opened the
    // menu (or else the component it belongs to) holds it while the menu is
    // open (the menu then takes the keys) and gives it up when it closes.
    auto* holderComponent = options.getTargetComponent() != nullptr ? options.getTargetComponent() : owner;
    juce::Component::SafePointer<juce::Component> focusHolder(holderComponent);
    const bool holderWantedFocus = holderComponent != nullptr && holderComponent->getWantsKeyboardFocus();
    if (holderComponent != nullptr)
    {
        holderComponent->setWantsKeyboardFocus(true);
        holderComponent->grabKeyboardFocus();
    }
    const auto releaseFocus = [focusHolder, holderWantedFocus] {
        if (auto* holder = focusHolder.getComponent())
        {
            holder->setWantsKeyboardFocus(holderWantedFocus);
            if (! holderWantedFocus)
                holder->giveAwayKeyboardFocus();
        }
    };

    const auto* modalBefore = juce::Component::getCurrentlyModalComponent();
    menu.showMenuAsync(options, [lookAndFeel, releaseFocus, callback = std::move(callback)](int result) {
        releaseFocus();
        callback(result);
    });
    // The menu's window becomes modal as it opens.
    if (auto* opened = juce::Component::getCurrentlyModalComponent(); opened != modalBefore)
        window = opened;
}

void OpenMenuWindow::dismiss()
{
    if (auto* open = window.getComponent(); open != nullptr && open->isCurrentlyModal(false))
        open->exitModalState(0);
    window = nullptr;
}

bool OpenMenuWindow::isOpen() const
{
    return window != nullptr && window->isCurrentlyModal(false);
}
