// Finds components below a root, for tests that drive windows they did not
// build themselves (alerts, file browsers).
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

// The first component of the type below root, depth first, that is wanted;
// nullptr when there is none.
template <typename Type>
Type* findDescendant(juce::Component& root, const std::function<bool(Type&)>& wanted)
{
    for (auto* child : root.getChildren())
    {
        if (auto* found = dynamic_cast<Type*>(child); found != nullptr && wanted(*found))
            return found;
        if (auto* deeper = findDescendant<Type>(*child, wanted))
            return deeper;
    }
    return nullptr;
}

// The first text button below root with the text.
inline juce::TextButton* findTextButton(juce::Component& root, const juce::String& text)
{
    return findDescendant<juce::TextButton>(root, [&](juce::TextButton& b) { return b.getButtonText() == text; });
}
