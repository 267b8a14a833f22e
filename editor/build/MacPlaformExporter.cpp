// The macOS zip: the bundle of the player package renamed for the game, with its icon, property
// list and the game's files.
#include "editor/build/MacPlaformExporter.h"

#include "editor/build/AppleIconFile.h"
#include "editor/build/BuildContext.h"
#include "editor/build/BuildProgress.h"
#include "editor/build/ExporterSettingRows.h"
#include "editor/build/ExporterSettings.h"
#include "editor/build/MatchesPattern.h"
#include "editor/build/PatchInfoPlist.h"
#include "editor/build/ZipOperations.h"
#include "editor/objects/LanguageTexts.h"
#include "graphics/pictures/TPictureIO.h"
#include "platform/PathFunctions.h"

namespace {

constexpr char kBundle[] = "Quelvarine Player.app/";
constexpr char16_t kPropertyList[] = u"Quelvarine Player.app/Contents/Info.plist";
// A signature covers the bundle's contents, so it would no longer match once the property list and
// the resources change.
constexpr char16_t kCodeSignature[] = u"Quelvarine Player.app/Contents/_CodeSignature";
constexpr char kIcon[] = "Quelvarine Player.app/Contents/Resources/qelplayer.icns";
constexpr char16_t kResources[] = u"Quelvarine Player.app/Contents/Resources/";
constexpr char kIdentifierKey[] = "mac/identifier";

} // namespace

std::string MacBundleFolderName(const std::string& gameName) {
    return GameFolderName(gameName) + ".app/";
}

bool MacPlaformExporter::ValidateSettings(const ExporterSettings& settings, std::string& message) {
    // The repeated last group needs at least one match, so "com.example.game" passes and
    // "com.game" does not. An empty identifier fails as well, because MatchesPattern rejects empty
    // text.
    if (MatchesPattern("^[a-z0-9A-Z\\-]+\\.[a-z0-9A-Z\\-]+(\\.[a-z0-9A-Z\\-]+)+$", settings.Get(kIdentifierKey)))
        return true;
    message = GetLanguageText("#ExportIdentifierInvalid");
    return false;
}

bool MacPlaformExporter::Export(BuildContext& context) {
    // Declared first and kept to the end, because copy.settings holds its address while the zip is
    // written.
    const ExporterSettings settings(context.exporterSettings);
    TemplateZipCopy copy;
    copy.exclusions.push_back(kCodeSignature);

    // The sizes' pictures and the icon file stay in the build's temporary folder.
    const wxString temporary = ExtractDirectory(ToNativePath(context.temporaryFolder));
    TPictureIO icon;
    if (!LoadGameIcon(context, icon)) return false;
    if (!temporary.empty() && !context.iconFile.empty()) {
        PostBuildStatus(0, u"Creating icns");
        wxString iconFile;
        // The exclusion and its replacement are added together. When no icon file was made,
        // neither is, and the package's own icon stays in the bundle.
        if (WriteAppleIconFile(icon, temporary, iconFile)) {
            copy.exclusions.push_back(Utf8ToWxString(kIcon));
            copy.extraFiles.push_back({kIcon, iconFile.ToUtf8()});
        }
    }
    if (!FindPackage(context, copy.templatePath)) return false;
    copy.outputPath = ExportedFilePath(context.outputFile, u"_macos.zip");
    PostBuildStatus(0, u"Creating zip");
    // The build's files go into the bundle's resources, under the package's bundle name like the
    // other entries here.
    copy.prefix = kResources;
    copy.buildFiles = context.writtenFiles;
    // The lambda fits PatchInfoPlist, which takes a key as well, to the four arguments of a
    // transform. The key is the one ValidateSettings checks.
    copy.transforms.push_back(
        {kPropertyList, [](std::string& output, const char* bytes, size_t size, const ExporterSettings& values) {
             PatchInfoPlist(output, bytes, size, values, kIdentifierKey);
         }});
    // Maps the package's bundle folder to the game's, so the names above must keep starting with
    // kBundle.
    copy.rename = {kBundle, MacBundleFolderName(settings.Get("gamename"))};
    copy.settings = &settings;
    return CopyTemplateZip(copy);
}

const ExporterSettingDescriptor* MacPlaformExporter::GetSettingDescriptors() {
    return kMacSettingRows;
}
