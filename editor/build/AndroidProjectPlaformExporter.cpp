// The Android project zip: the template unchanged, the game in its asset folder.
#include "editor/build/AndroidProjectPlaformExporter.h"

#include "editor/build/BuildContext.h"
#include "editor/build/BuildProgress.h"
#include "editor/build/ExporterSettingRows.h"
#include "editor/build/ExporterSettings.h"
#include "editor/build/ZipOperations.h"

bool AndroidProjectPlaformExporter::ValidateSettings(const ExporterSettings&, std::string&) {
    return true;
}

bool AndroidProjectPlaformExporter::Export(BuildContext& context) {
    TemplateZipCopy copy;
    if (!FindPackage(context, copy.templatePath)) return false;
    copy.outputPath = ExportedFilePath(context.outputFile, u"_androidp.zip");
    PostBuildStatus(0, u"Creating Zip");
    const ExporterSettings settings(context.exporterSettings);
    copy.prefix = u"app/src/main/assets";
    copy.buildFiles = context.writtenFiles;
    copy.settings = &settings;
    copy.store = true;
    return CopyTemplateZip(copy);
}

const ExporterSettingDescriptor* AndroidProjectPlaformExporter::GetSettingDescriptors() {
    return kNoSettingRows;
}
