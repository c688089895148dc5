// The maker's web site: the update service and the help pages share one base
// address, a setting of the build (ZELVINO_SERVICE_URL, HTTPS, no trailing
// slash). Every address the system opens or queries is made here.
#pragma once

#include <juce_core/juce_core.h>

namespace service
{
// The build's base address, for example "https://velmora.example".
juce::String baseAddress();

// The product's version ("1.0.2") and plug-in code ("QRV7").
juce::String productVersion();
juce::String pluginCode();

// The update query below a base address: base + "/verifyversion.asp?PID=QRV7".
juce::String versionQueryAddress(const juce::String& base);

// The pages that the help menu and the update notice open.
juce::String manualPageAddress();   // base + "/?a=downloads&d=pdf&PID=QRV7"
juce::String supportPageAddress();  // base + "/?a=support"
juce::String downloadPageAddress(); // base + "/?a=downloads&d=zip&PID=QRV7"
} // namespace service
