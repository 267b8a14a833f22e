// MacPlaformExporter: the game as a zip holding a macOS application bundle: the macOS player
// package with its bundle folder named after the game, the build's files in the bundle's
// resources, its property list patched, its code signature left out and, when the game has an
// icon, the bundle's icon made from it.
#pragma once

#include "editor/build/PlatformExporter.h"

class MacPlaformExporter : public PackagePlatformExporter {
public:
    // The identifier must be three or more dot-separated parts of ASCII letters, digits and '-'.
    bool ValidateSettings(const ExporterSettings& settings, std::string& message) override;
    // Writes "<output name>_macos.zip" beside the output file.
    bool Export(BuildContext& context) override;
    const ExporterSettingDescriptor* GetSettingDescriptors() override;

protected:
    const char16_t* GetPackageName() const override { return u"qelplayer_macos.zip"; }
};

// The bundle folder's name for a game name: one folder (GameFolderName), then ".app/"; a name
// holding '/' never makes the bundle a folder inside another.
std::string MacBundleFolderName(const std::string& gameName);
