// The plain packed game needs no player package and adds nothing to the output folder.
#include "editor/build/QelPlatformExporter.h"

#include "editor/build/ExporterSettingRows.h"

bool QelPlatformExporter::ValidateSettings(const ExporterSettings&, std::string&) {
    return true;
}

int32_t QelPlatformExporter::GetPlatformState() {
    return PlatformStateAvailable;
}

void QelPlatformExporter::ObtainPlatform(std::function<void(bool)> callback) {
    if (callback) callback(true);
}

bool QelPlatformExporter::Export(BuildContext&) {
    return true;
}

const ExporterSettingDescriptor* QelPlatformExporter::GetSettingDescriptors() {
    return kNoSettingRows;
}
