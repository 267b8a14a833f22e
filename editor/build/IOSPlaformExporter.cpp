// The iOS zip: the Xcode project with the game entered, the prebuilt bundle under "Payload/".
#include "editor/build/IOSPlaformExporter.h"

#include "editor/build/BuildContext.h"
#include "editor/build/BuildProgress.h"
#include "editor/build/ExporterSettingRows.h"
#include "editor/build/ExporterSettings.h"
#include "editor/build/MacPlaformExporter.h"
#include "editor/build/PatchXcodeProject.h"
#include "editor/build/ZipOperations.h"

bool IOSPlaformExporter::ValidateSettings(const ExporterSettings&, std::string&) {
    return true;
}

bool IOSPlaformExporter::Export(BuildContext& context) {
    TemplateZipCopy copy;
    if (!FindPackage(context, copy.templatePath)) return false;
    copy.outputPath = ExportedFilePath(context.outputFile, u"_iOS.zip");
    PostBuildStatus(0, u"Creating zip");
    const ExporterSettings settings(context.exporterSettings);
    const wxString folder = Utf8ToWxString(kXcodeProjectFolder);
    copy.prefix = folder;
    copy.buildFiles = context.writtenFiles;
    copy.transforms.push_back({folder + u".xcodeproj/project.pbxproj", &PatchXcodeProject});
    // The game's name as folders that stay below "Payload/".
    copy.rename = {"Quelvarine Player.app/", "Payload/" + MacBundleFolderName(settings.Get("gamename"))};
    copy.settings = &settings;
    return CopyTemplateZip(copy);
}

const ExporterSettingDescriptor* IOSPlaformExporter::GetSettingDescriptors() {
    return kNoSettingRows;
}
