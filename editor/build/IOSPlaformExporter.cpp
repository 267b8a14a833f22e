// The iOS zip: the Xcode project with the game entered, the prebuilt bundle under "Payload/" with
// the game's icons.
#include "editor/build/IOSPlaformExporter.h"

#include "editor/build/BuildContext.h"
#include "editor/build/BuildProgress.h"
#include "editor/build/ExporterSettingRows.h"
#include "editor/build/ExporterSettings.h"
#include "editor/build/IOSIconSet.h"
#include "editor/build/MacPlaformExporter.h"
#include "editor/build/PatchInfoPlist.h"
#include "editor/build/PatchXcodeProject.h"
#include "editor/build/ZipOperations.h"
#include "editor/objects/LanguageTexts.h"
#include "graphics/pictures/TPictureIO.h"
#include "platform/FileFunctions.h"
#include "platform/PathFunctions.h"
#include "platform/ShownPath.h"

namespace {

// The bundle's name inside the player template. Exclusions, extra files and transforms are spelled
// with it, and copy.rename gives the folder the game's name.
constexpr char kIOSBundle[] = "Quelvarine Player.app/";
constexpr char16_t kIOSPropertyList[] = u"Quelvarine Player.app/Info.plist";

// Deletes the temporary files, not the zip entries. With no icons rendered the list is empty and
// nothing happens, so Export calls it without asking.
void RemoveRenderings(const IOSIconRenderings& icons) {
    for (const ZipExtraFile& file : icons.files)
        RemoveFile(Utf8ToWxString(file.sourcePath));
}

} // namespace

bool IOSPlaformExporter::ValidateSettings(const ExporterSettings&, std::string&) {
    return true;
}

bool IOSPlaformExporter::Export(BuildContext& context) {
    TPictureIO icon;
    // Loaded before the renderings and the zip are written, so an icon that fails to load ends the
    // export early.
    if (!LoadGameIcon(context, icon)) return false;
    TemplateZipCopy copy;
    if (!FindPackage(context, copy.templatePath)) return false;
    copy.outputPath = ExportedFilePath(context.outputFile, u"_iOS.zip");
    // copy.settings points at this object, so it must live until CopyTemplateZip returns.
    const ExporterSettings settings(context.exporterSettings);
    const wxString folder = Utf8ToWxString(kXcodeProjectFolder);
    copy.prefix = folder;
    copy.buildFiles = context.writtenFiles;
    copy.transforms.push_back({folder + u".xcodeproj/project.pbxproj", &PatchXcodeProject});
    // The game's name as folders that stay below "Payload/".
    copy.rename = {kIOSBundle, "Payload/" + MacBundleFolderName(settings.Get("gamename"))};
    copy.settings = &settings;

    // The renderings live in the build's temporary folder only until they are in the zip.
    IOSIconRenderings icons;
    const wxString temporary = ExtractDirectory(ToNativePath(context.temporaryFolder));
    if (!temporary.empty() && !context.iconFile.empty()) {
        PostBuildStatus(0, u"Creating icons");
        icons = RenderIOSIcons(icon, temporary);
        // A partial set is not used, because the property list would name sizes that have no file.
        // The files already written are deleted first.
        if (!icons.whole) {
            RemoveRenderings(icons);
            ReportBuildProblem(context, GetLanguageTextWith("#ExportIconsNotWritten%s", ToShownPath(temporary)));
            return false;
        }
        for (const ZipExtraFile& file : icons.files) {
            const std::string entry = kIOSBundle + file.entryName;
            copy.exclusions.push_back(Utf8ToWxString(entry));
            copy.extraFiles.push_back({entry, file.sourcePath});
        }
        // Added only when the icons were rendered, so without them the template's icon list stays.
        // The first list is the iPhone's, the second the iPad's.
        copy.transforms.push_back({kIOSPropertyList, [](std::string& output, const char* bytes, size_t size,
                                                     const ExporterSettings&) {
                                       ListBundleIcons(output, bytes, size, IOSIconBaseNames(true),
                                                       IOSIconBaseNames(false));
                                   }});
    }
    PostBuildStatus(0, u"Creating zip");
    // The copy needs the renderings at their source paths, so they go only after it. Keeping the
    // result first lets a failed copy clean up too.
    const bool written = CopyTemplateZip(copy);
    RemoveRenderings(icons);
    return written;
}

const ExporterSettingDescriptor* IOSPlaformExporter::GetSettingDescriptors() {
    return kNoSettingRows;
}
