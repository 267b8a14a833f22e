// QelPlatformExporter: the plain packed game; the output folder stays as the build wrote it.
#pragma once

#include "editor/build/PlatformExporter.h"

class QelPlatformExporter : public PlatformExporter {
public:
    bool ValidateSettings(const ExporterSettings& settings, std::string& message) override;
    int32_t GetPlatformState() override;
    void ObtainPlatform(std::function<void(bool)> callback) override;
    bool Export(BuildContext& context) override;
    const ExporterSettingDescriptor* GetSettingDescriptors() override;
};
