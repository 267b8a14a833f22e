// A platform without an exporter in this build.
#include "editor/build/UnavailablePlatformExporter.h"

#include "editor/build/BuildProgress.h"
#include "platform/wxString.h"

// Fails whatever the settings are, and the message names the platform for the user.
bool UnavailablePlatformExporter::ValidateSettings(const ExporterSettings&, std::string& message) {
    message = "platform " + platformName + " is not available in this build";
    return false;
}

int32_t UnavailablePlatformExporter::GetPlatformState() {
    return PlatformStateNotAvailable;
}

void UnavailablePlatformExporter::ObtainPlatform(std::function<void(bool)> callback) {
    // Answers at once, before returning, as there is nothing to fetch; an empty callback is
    // allowed.
    if (callback) callback(false);
}

bool UnavailablePlatformExporter::Export(BuildContext&) {
    // The status line gives the reason, since the return value says only that the build failed.
    PostBuildStatus(
        wxString::Format(u"platform %s is not available in this build", Utf8ToWxString(platformName)));
    return false;
}

const ExporterSettingDescriptor* UnavailablePlatformExporter::GetSettingDescriptors() {
    return rows;
}
