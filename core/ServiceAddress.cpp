/*
 * Builds every web address from one base address that the build defines, and compilation stops
 * when the build leaves it undefined. Each page address is this base plus a fixed path, and most
 * of them also carry the plug-in code.
 */
#include "ServiceAddress.h"

#ifndef ZELVINO_SERVICE_URL
#error "ZELVINO_SERVICE_URL is set by core/CMakeLists.txt"
#endif

namespace service
{
juce::String baseAddress()
{
    return ZELVINO_SERVICE_URL;
}
juce::String productVersion()
{
    return JucePlugin_VersionString;
}
juce::String pluginCode()
{
    return "QRV7";
}

juce::String versionQueryAddress(const juce::String& base)
{
    // Uses the base passed in rather than baseAddress(), so the version query can be sent to any
    // base.
    return base + "/verifyversion.asp?PID=" + pluginCode();
}

juce::String manualPageAddress()
{
    return baseAddress() + "/?a=downloads&d=pdf&PID=" + pluginCode();
}
juce::String supportPageAddress()
{
    return baseAddress() + "/?a=support";
}
juce::String downloadPageAddress()
{
    return baseAddress() + "/?a=downloads&d=zip&PID=" + pluginCode();
}
} // namespace service
