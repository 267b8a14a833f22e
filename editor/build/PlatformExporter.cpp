// The platform table, the general setting rows and the exporter factory.
#include "editor/build/PlatformExporter.h"

#include <cctype>

#include "editor/build/QelPlatformExporter.h"
#include "editor/build/UnavailablePlatformExporter.h"

namespace {

constexpr PlatformTableRow kPlatformRows[] = {{"Windows", "windows.png"},
                                              {"Mac", "mac.png"},
                                              {"Linux", "linux.png"},
                                              {"Android", "android.png"},
                                              {"Android Project", "android.png"},
                                              {"iOS", "ios.png"},
                                              {"HTML5", "html5.png"},
                                              {"QelFiles", "qel.png"},
                                              {nullptr, nullptr}};

constexpr ExporterSettingDescriptor kGeneralRows[] = {
    {"general/webp", ExporterSettingDescriptor::kBoolean, "Convert WebP", "false"},
    {"general/dontConvertJpeg", ExporterSettingDescriptor::kBoolean, "Don't convert Jpg to Webp", "false"},
    {"general/scale", ExporterSettingDescriptor::kBoolean, "Change resolution", "false"},
    {"general/scaleX", ExporterSettingDescriptor::kInteger, "Width", "1280"},
    {"general/scaleY", ExporterSettingDescriptor::kInteger, "Height", "720"},
    {nullptr, 0, nullptr, nullptr}};

bool SameNameIgnoringCase(const char* a, const std::string& b) {
    size_t i = 0;
    for (; a[i] && i < b.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return !a[i] && i == b.size();
}

} // namespace

const PlatformTableRow* GetPlatformTable() {
    return kPlatformRows;
}

int32_t FindPlatformByName(const std::string& name) {
    for (int32_t i = 0; kPlatformRows[i].name; ++i)
        if (SameNameIgnoringCase(kPlatformRows[i].name, name)) return i;
    return -1;
}

std::unique_ptr<PlatformExporter> CreatePlatformExporter(int32_t kind) {
    if (kind == kPlatformQelFiles) return std::make_unique<QelPlatformExporter>();
    // The other platforms' exporters are not part of this build.
    const int32_t shown = kind >= kPlatformMac && kind <= kPlatformHTML5 ? kind : kPlatformWindows;
    return std::make_unique<UnavailablePlatformExporter>(kPlatformRows[shown].name);
}

const ExporterSettingDescriptor* GetGeneralSettingDescriptors() {
    return kGeneralRows;
}
