// Settings.xml: the global settings on disk.
#pragma once

#include "GlobalSettings.h"

#include <juce_core/juce_core.h>

#include <memory>

// The settings that a Settings.xml text gives: the defaults, overridden by
// every SETTING element of a ZELVINOSETTINGS root (tags in any letter case, ids
// exact, a missing Value reading 0, the later of two winning), each held to
// its range. Text that is no such document gives the defaults.
GlobalSettingValues readSettingsXml(const juce::String& text);

// The same for a file; a missing or unreadable file, and anything that is no
// regular file of at most kMaxXmlFileBytes, gives the defaults.
GlobalSettingValues loadSettingsFile(const juce::File& file);

std::unique_ptr<juce::XmlElement> makeSettingsXml(const GlobalSettingValues& values);

// Makes the file's folders when missing, then writes the document through a
// temporary file that replaces the file once all of it is on disk. False when
// it could not be written whole; the earlier file then stays.
bool saveSettingsFile(const juce::File& file, const GlobalSettingValues& values);
