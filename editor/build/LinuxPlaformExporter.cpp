// The Linux zip: a copy of the player package, the start script patched, the game beside it.
#include "editor/build/LinuxPlaformExporter.h"

#include "editor/build/BuildContext.h"
#include "editor/build/BuildProgress.h"
#include "editor/build/ExporterSettingRows.h"
#include "editor/build/ExporterSettings.h"
#include "editor/build/PatchStartScript.h"
#include "editor/build/ZipOperations.h"

bool LinuxPlaformExporter::ValidateSettings(const ExporterSettings&, std::string&) {
    return true;
}

bool LinuxPlaformExporter::Export(BuildContext& context) {
    TemplateZipCopy copy;
    if (!FindPackage(context, copy.templatePath)) return false;
    copy.outputPath = ExportedFilePath(context.outputFile, u"_linux.zip");
    PostBuildStatus(0, u"Creating zip");
    const ExporterSettings settings(context.exporterSettings);
    copy.buildFiles = context.writtenFiles;
    copy.transforms.push_back({u"start", &PatchStartScript});
    copy.settings = &settings;
    // Unpacked, the game is one folder of its name, not the player's files scattered where the
    // player unpacks it.
    copy.folder = GameFolderName(settings.Get("gamename")) + "/";
    return CopyTemplateZip(copy);
}

const ExporterSettingDescriptor* LinuxPlaformExporter::GetSettingDescriptors() {
    return kNoSettingRows;
}
