// Settings.xml texts of any content; every value read must give a finite gain.
#include "SettingsFile.h"
#include "XmlFiles.h"

#include <cmath>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const auto values = readSettingsXml(xmlTextFromBytes(data, size));
    for (int i = 0; i < kNumGlobalSettings; ++i)
        if (values[size_t(i)] < globalSettingInfo[i].min || values[size_t(i)] > globalSettingInfo[i].max)
            std::abort();
    if (! std::isfinite(outputGainForLevel(values[kOutputLevel])))
        std::abort();
    return 0;
}
