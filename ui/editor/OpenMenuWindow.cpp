#include "OpenMenuWindow.h"

#include "MenuLookAndFeel.h"

OpenMenuWindow::~OpenMenuWindow()
{
    dismiss();
}

void OpenMenuWindow::show(juce::PopupMenu menu, const juce::PopupMenu::Options& options,
                          std::function<void(int result)> callback)
{
    dismiss();
    auto lookAndFeel = makeMenuLookAndFeel();
    menu.setLookAndFeel(lookAndFeel.get());
    const auto* modalBefore = juce::Component::getCurrentlyModalComponent();
    menu.showMenuAsync(options, [lookAndFeel, callback = std::move(callback)](int result) { callback(result); });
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
