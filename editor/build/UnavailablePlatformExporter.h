// UnavailablePlatformExporter: stands for a platform whose exporter this build does not
// have; it is never available, and a build for it fails with a status line. Its setting rows
// are the platform's, so that the build dialog shows and keeps them.
#pragma once

#include <string>

#include "editor/build/PlatformExporter.h"

class UnavailablePlatformExporter : public PlatformExporter {
public:
    UnavailablePlatformExporter(std::string platformName, const ExporterSettingDescriptor* rows)
        : platformName(std::move(platformName)), rows(rows) {}
    bool ValidateSettings(const ExporterSettings& settings, std::string& message) override;
    int32_t GetPlatformState() override;
    void ObtainPlatform(std::function<void(bool)> callback) override;
    bool Export(BuildContext& context) override;
    const ExporterSettingDescriptor* GetSettingDescriptors() override;

private:
    std::string platformName;
    const ExporterSettingDescriptor* rows;
};
