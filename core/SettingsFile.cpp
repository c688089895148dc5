/*
 * Reads and writes the global settings as an XML document: one root holding SETTING elements, each
 * with an ID, a Value and the setting's label as text. Reading starts from the defaults and
 * changes only the values whose ID matches a known setting. Every value is then clamped, so
 * nothing out of range reaches the caller. Writing builds the same document from the values and
 * passes it to the XML file writer.
 */
#include "SettingsFile.h"

#include "UntrustedXml.h"
#include "XmlFiles.h"

GlobalSettingValues readSettingsXml(const juce::String& text)
{
    GlobalSettingValues values = defaultGlobalSettings();
    const auto root = parseUntrustedXml(text);
    if (root == nullptr || ! root->hasTagName("ZELVINOSETTINGS"))
        return values;

    for (const auto* setting : root->getChildIterator())
    {
        if (! setting->hasTagName("SETTING"))
            continue;
        const auto id = setting->getStringAttribute("ID");
        for (int i = 0; i < kNumGlobalSettings; ++i)
            if (id == globalSettingInfo[i].id)
            {
                // The break stops at the first matching setting; an element whose ID matches no
                // setting changes nothing.
                values[std::size_t(i)] = setting->getIntAttribute("Value", 0);
                break;
            }
    }

    // Clamping runs after all elements are read, so it also covers values that were parsed as 0.
    for (int i = 0; i < kNumGlobalSettings; ++i)
        values[std::size_t(i)] = clampGlobalSetting(i, values[std::size_t(i)]);
    return values;
}

GlobalSettingValues loadSettingsFile(const juce::File& file)
{
    const auto text = readXmlFileText(file);
    return text ? readSettingsXml(*text) : defaultGlobalSettings();
}

std::unique_ptr<juce::XmlElement> makeSettingsXml(const GlobalSettingValues& values)
{
    auto root = std::make_unique<juce::XmlElement>("ZELVINOSETTINGS");
    for (int i = 0; i < kNumGlobalSettings; ++i)
    {
        auto* setting = root->createNewChildElement("SETTING");
        setting->setAttribute("ID", globalSettingInfo[i].id);
        setting->setAttribute("Value", int(values[std::size_t(i)]));
        setting->addTextElement(globalSettingInfo[i].label);
    }
    return root;
}

bool saveSettingsFile(const juce::File& file, const GlobalSettingValues& values)
{
    return writeXmlFile(file, *makeSettingsXml(values));
}
