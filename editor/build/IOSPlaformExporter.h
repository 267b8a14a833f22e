// IOSPlaformExporter: the game as one zip for iOS: the iOS player template's Xcode project
// with the game's files in its project folder and entered into its project file, and the
// template's prebuilt application bundle under "Payload/" named after the game, with its icons.
#pragma once

#include "editor/build/PlatformExporter.h"

class IOSPlaformExporter : public PackagePlatformExporter {
public:
    bool ValidateSettings(const ExporterSettings& settings, std::string& message) override;
    // Writes "<output name>_iOS.zip" beside the output file; false, with a status line, when
    // the template is missing or the zip cannot be written.
    bool Export(BuildContext& context) override;
    const ExporterSettingDescriptor* GetSettingDescriptors() override;

protected:
    const char16_t* GetPackageName() const override { return u"qelplayer_ios.zip"; }
};
