// LinuxPlaformExporter: the game as one zip for Linux players: the Linux player package with
// the build's files at its root and the game's names in the player's start script.
#pragma once

#include "editor/build/PlatformExporter.h"

class LinuxPlaformExporter : public PackagePlatformExporter {
public:
    bool ValidateSettings(const ExporterSettings& settings, std::string& message) override;
    // Writes "<output name>_linux.zip" beside the output file; false, with a status line, when
    // the package is missing or the zip cannot be written.
    bool Export(BuildContext& context) override;
    const ExporterSettingDescriptor* GetSettingDescriptors() override;

protected:
    const char16_t* GetPackageName() const override { return u"qelplayer_linux.zip"; }
};
