// Parsing XML that comes from files or hosts.
#pragma once

#include <juce_core/juce_core.h>

#include <memory>

// juce::XmlDocument::parse for text that may be hostile. JUCE 7's parser
// loops for ever on a processing instruction followed by text inside an
// element, reads past the end of its text on a character reference cut off
// by the end ("&#x" at the very end, or inside an unknown entity that it
// parses again), and expands entities of a document type without limit. So
// a document is refused unless
// - its only processing instruction is the XML declaration at its start,
// - it has no "<!" other than comments and CDATA sections (no DOCTYPE),
// - every "&" starts a reference that ends in ";": one of the five named
//   entities or a decimal or hexadecimal character 1 to 0x10FFFF,
// - it opens at most kMaxXmlMarkup elements: the parser recurses once per
//   nested element, so a deeply nested text would overflow a thread's stack,
// - it is well-formed UTF-8: JUCE's decoder reads an overlong sequence as
//   the character it spells ("<" from C0 BC, say), so markup could hide
//   from the checks above, and the parser then loops for ever.
// Everything this program writes passes. Null when the text is no usable
// document.
std::unique_ptr<juce::XmlElement> parseUntrustedXml(const juce::String& text);

// Every "<" that is not the start of a closing tag counts: the parser can
// nest no deeper than that. This program's documents hold at most 41 elements.
constexpr int kMaxXmlMarkup = 512;

// The checks above alone.
bool isSafeForXmlParser(const char* utf8, size_t size);
