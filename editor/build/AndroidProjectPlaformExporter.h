// AndroidProjectPlaformExporter: the game as an Android source project: the project template
// with the game's files in its asset folder, for the author to build with Android's own tools.
#pragma once

#include "editor/build/PlatformExporter.h"

class AndroidProjectPlaformExporter : public PackagePlatformExporter {
public:
    bool ValidateSettings(const ExporterSettings& settings, std::string& message) override;
    // Writes "<output name>_androidp.zip" beside the output file: every template entry as it is,
    // the build's files stored below "app/src/main/assets". False, with a status line, when the
    // template is missing or the zip cannot be written.
    bool Export(BuildContext& context) override;
    const ExporterSettingDescriptor* GetSettingDescriptors() override;

protected:
    const char16_t* GetPackageName() const override { return u"qelplayer_android_project.zip"; }
};
