/*
 * Listens for Ctrl+Q on each top-level window it has been given or that has taken the keyboard
 * focus, and calls the quit function when it sees the key.
 */
#include "QuitShortcut.h"

#include <algorithm>

QuitShortcut::QuitShortcut(std::function<void()> onQuit) : quit(std::move(onQuit))
{
    juce::Desktop::getInstance().addFocusChangeListener(this);
}

QuitShortcut::~QuitShortcut()
{
    juce::Desktop::getInstance().removeFocusChangeListener(this);
    for (auto& window : watched)
        if (window != nullptr)
            window->removeKeyListener(this);
}

void QuitShortcut::watch(juce::Component& window)
{
    // A window already watched gets no second listener; entries whose windows were deleted are
    // dropped before the new one is added.
    for (auto& known : watched)
        if (known == &window)
            return;
    watched.erase(std::remove_if(watched.begin(), watched.end(), [](const auto& w) { return w == nullptr; }),
                  watched.end());
    watched.emplace_back(&window);
    window.addKeyListener(this);
}

bool QuitShortcut::keyPressed(const juce::KeyPress& key, juce::Component*)
{
    if (! isQuitKey(key))
        return false;
    quit();
    // Returning true consumes the key, so no other listener or the window acts on it.
    return true;
}

bool QuitShortcut::isQuitKey(const juce::KeyPress& key)
{
    return key == juce::KeyPress('q', juce::ModifierKeys::ctrlModifier, 0);
}

// Keys go to the window that holds the focus, so each window that takes it
// is watched from then on.
void QuitShortcut::globalFocusChanged(juce::Component* focused)
{
    if (focused != nullptr)
        watch(*focused->getTopLevelComponent());
}
