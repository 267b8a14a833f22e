// The Android package: the player package copied with the game in, patched, aligned and signed.
#include "editor/build/AndroidPlaformExporter.h"

#include "editor/build/AndroidBinaryPatches.h"
#include "editor/build/AndroidIconSet.h"
#include "editor/build/AndroidSigning.h"
#include "editor/build/BuildContext.h"
#include "editor/build/BuildProgress.h"
#include "editor/build/ExporterSettingRows.h"
#include "editor/build/ExporterSettings.h"
#include "editor/build/MatchesPattern.h"
#include "editor/build/ZipOperations.h"
#include "editor/objects/EditorSettings.h"
#include "editor/objects/LanguageTexts.h"
#include "graphics/pictures/TPictureIO.h"
#include "gui/editorwidgets/FileDialog.h"
#include "platform/FileFunctions.h"
#include "platform/PathFunctions.h"
#include "platform/TIniFile.h"
#include "platform/TTextFile.h"
#include "platform/wxFile.h"

namespace {

struct SettingCheck {
    const char* key;
    const char* pattern;
    const char* message;
};

constexpr SettingCheck kPackageChecks[] = {
    {"android/package", "^[a-z_0-9]+\\.[a-z_0-9]+\\.[a-z_0-9]+$", "#ExportAndroidPackageInvalid"},
    {"android/versionCode", "^[1-9][0-9]*$", "#ExportAndroidVersionCodeInvalid"},
    {"android/versionName", "^[0-9](\\.[0-9]+)+$", "#ExportAndroidVersionNameInvalid"},
};

struct ToolQuestion {
    const char16_t* key;
    const char* title;
};

// Programs here have no extension: the dialogs show every file.
constexpr ToolQuestion kToolQuestions[] = {{kJarSignerSetting, "Where is jarsigner?"},
                                           {kApkSignerSetting, "Where is apksigner?"},
                                           {kZipAlignSetting, "Where is zipalign?"}};

wxString ReadEditorSetting(const char16_t* key, const char16_t* fallback = u"") {
    wxString value;
    if (TIniFile* settings = GetEditorSettings()) settings->Read(key, value, fallback);
    else value = fallback;
    return value;
}

void AskForMissingTool(const ToolQuestion& question) {
    TIniFile* settings = GetEditorSettings();
    if (!settings) return;
    wxString path;
    if (settings->Read(question.key, path) && FileExists(ToNativePath(path))) return;
    FileDialogSpec spec;
    spec.title = question.title;
    spec.filter = "Programs|*";
    if (ShowFileDialog(spec)) settings->Write(question.key, ToNativePath(Utf8ToWxString(spec.path)));
}

// The build's files in an expansion file, described in "expansions.ini" beside it; the file
// names the package then carries, or false when either cannot be written.
bool WriteExpansion(BuildContext& context, const ExporterSettings& settings, const wxString& folder,
                    std::vector<wxString>& packageFiles) {
    PostBuildStatus(0, u"Creating Obb");
    const wxString expansion =
        folder + Utf8ToWxString(settings.Get("android/package") + "." + settings.Get("android/obbVersion") + ".obb");
    if (FileExists(expansion)) RemoveFile(expansion);
    if (!AddFilesToZip(u"assets", expansion, context.writtenFiles, true)) return false;
    PostBuildStatus(0, u"Creating Apk");
    FileStat stat;
    GetFileStat(expansion, stat);
    TTextFile description;
    if (!description.Create(folder + u"expansions.ini")) {
        ReportBuildProblem(context, u"expansions.ini cannot be written.");
        return false;
    }
    description.AddLine(Utf8ToWxString("LicenseBase64=" + settings.Get("android/obbLicense")));
    description.AddLine(Utf8ToWxString("ExpansionFileVersion=" + settings.Get("android/obbVersion")));
    description.AddLine(Utf8ToWxString("ExpansionFileSize=" + std::to_string(stat.size)));
    const bool written = description.Write();
    if (!description.Close() || !written) {
        ReportBuildProblem(context, u"expansions.ini cannot be written.");
        return false;
    }
    packageFiles = {u"expansions.ini"};
    return true;
}

} // namespace

bool AndroidPlaformExporter::CheckSettings(const ExporterSettings& settings, std::string& message) {
    for (const SettingCheck& check : kPackageChecks)
        if (!MatchesPattern(check.pattern, settings.Get(check.key)))
            return message = GetLanguageText(check.message), false;
    if (settings.IsTrue("android/obb")) {
        if (settings.Get("android/obbLicense").empty())
            return message = GetLanguageText("#ExportObbLicenseMissing"), false;
        if (!MatchesPattern("^[1-9][0-9]*$", settings.Get("android/obbVersion")))
            return message = GetLanguageText("#ExportObbVersionInvalid"), false;
    }
    return true;
}

bool AndroidPlaformExporter::ValidateSettings(const ExporterSettings& settings, std::string& message) {
    if (!CheckSettings(settings, message)) return false;
    for (const ToolQuestion& question : kToolQuestions)
        AskForMissingTool(question);
    return true;
}

bool AndroidPlaformExporter::Export(BuildContext& context) {
    const ExporterSettings settings(context.exporterSettings);
    TemplateZipCopy copy;
    PostBuildStatus(0, u"Creating Icons");
    const wxString temporary = ExtractDirectory(ToNativePath(context.temporaryFolder));
    TPictureIO icon;
    if (!LoadGameIcon(context, icon)) return false;
    if (!temporary.empty() && !context.iconFile.empty()) copy.replacements = RenderAndroidIcons(icon, temporary);
    if (!FindPackage(context, copy.templatePath)) return false;
    const wxString folder = ExportFolderOf(context.outputFile);
    copy.outputPath = ExportedFilePath(context.outputFile, u"_android.apk");
    if (settings.IsTrue("android/obb")) {
        if (!WriteExpansion(context, settings, folder, copy.buildFiles)) return false;
    } else {
        PostBuildStatus(0, u"Creating Apk");
        copy.buildFiles = context.writtenFiles;
    }
    copy.prefix = u"assets";
    copy.transforms = {{u"resources.arsc", &PatchResourceTable}, {u"AndroidManifest.xml", &PatchAndroidManifest}};
    copy.exclusions = {u"META-INF"};
    copy.settings = &settings;
    copy.store = true;
    if (!CopyTemplateZip(copy)) return false;

    const AndroidSigningTools tools = {ReadEditorSetting(kJarSignerSetting), ReadEditorSetting(kApkSignerSetting),
                                       ReadEditorSetting(kZipAlignSetting)};
    const wxString password = ReadEditorSetting(kKeystorePasswordSetting, kInitialKeystorePassword);
    return SignAndroidPackage(context, copy.outputPath, copy.templatePath + u".keystore", tools, password.ToUtf8());
}

const ExporterSettingDescriptor* AndroidPlaformExporter::GetSettingDescriptors() {
    return kAndroidSettingRows;
}
