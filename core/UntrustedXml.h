// Parsing XML that comes from files or hosts.
#pragma once

#include <juce_core/juce_core.h>

#include <memory>

// juce::XmlDocument::parse for text that may be hostile. JUCE 7's parser never
// returns from a processing instruction ("<?...?>") that is followed by text
// inside an element, so such instructions are refused: a document may begin
// with its XML declaration and hold no other "<?" anywhere. Nothing that this
// program writes is refused. Null when the text is no usable document.
std::unique_ptr<juce::XmlElement> parseUntrustedXml(const juce::String& text);
