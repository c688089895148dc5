#include "UntrustedXml.h"

std::unique_ptr<juce::XmlElement> parseUntrustedXml(const juce::String& text)
{
    const int first = text.indexOf("<?");
    if (first >= 0)
    {
        const bool onlyTheDeclaration = text.substring(0, first).trim().isEmpty()
                                        && text.indexOf(first + 2, "<?") < 0;
        if (!onlyTheDeclaration)
            return nullptr;
    }
    return juce::XmlDocument::parse(text);
}
