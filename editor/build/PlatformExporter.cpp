// The platform table, the exporter factory, and what the exporters share.
#include "editor/build/PlatformExporter.h"

#include <cctype>

#include "editor/build/BuildContext.h"
#include "editor/build/BuildProgress.h"
#include "editor/build/ExporterSettingRows.h"
#include "editor/build/ExporterSettings.h"
#include "editor/build/AndroidPlaformExporter.h"
#include "editor/build/AndroidProjectPlaformExporter.h"
#include "editor/build/HTML5PlaformExporter.h"
#include "editor/build/IOSPlaformExporter.h"
#include "editor/build/LinuxPlaformExporter.h"
#include "editor/build/MacPlaformExporter.h"
#include "editor/build/PlatformFolder.h"
#include "editor/build/QelPlatformExporter.h"
#include "editor/build/WindowsPlaformExporter.h"
#include "editor/objects/LanguageTexts.h"
#include "graphics/pictures/TPictureIO.h"
#include "platform/PathFunctions.h"
#include "platform/ShownPath.h"
#include "platform/wxFile.h"

namespace {

constexpr PlatformTableRow kPlatformRows[] = {{"Windows", "windows.png"},
                                              {"Mac", "mac.png"},
                                              {"Linux", "linux.png"},
                                              {"Android", "android.png"},
                                              {"Android Project", "android.png"},
                                              {"iOS", "ios.png"},
                                              {"HTML5", "html5.png"},
                                              {"QelFiles", "qel.png"},
                                              {nullptr, nullptr}};

bool SameNameIgnoringCase(const char* a, const std::string& b) {
    size_t i = 0;
    for (; a[i] && i < b.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return !a[i] && i == b.size();
}

} // namespace

const PlatformTableRow* GetPlatformTable() {
    return kPlatformRows;
}

int32_t FindPlatformByName(const std::string& name) {
    for (int32_t i = 0; kPlatformRows[i].name; ++i)
        if (SameNameIgnoringCase(kPlatformRows[i].name, name)) return i;
    return -1;
}

std::unique_ptr<PlatformExporter> CreatePlatformExporter(int32_t kind) {
    switch (kind) {
    case kPlatformMac:
        return std::make_unique<MacPlaformExporter>();
    case kPlatformLinux:
        return std::make_unique<LinuxPlaformExporter>();
    case kPlatformAndroid:
        return std::make_unique<AndroidPlaformExporter>();
    case kPlatformAndroidProject:
        return std::make_unique<AndroidProjectPlaformExporter>();
    case kPlatformIOS:
        return std::make_unique<IOSPlaformExporter>();
    case kPlatformHTML5:
        return std::make_unique<HTML5PlaformExporter>();
    case kPlatformQelFiles:
        return std::make_unique<QelPlatformExporter>();
    default:
        return std::make_unique<WindowsPlaformExporter>();
    }
}

const ExporterSettingDescriptor* GetGeneralSettingDescriptors() {
    return kGeneralSettingRows;
}

void AddDefaultSettings(ExporterSettings& settings, PlatformExporter& exporter) {
    for (const ExporterSettingDescriptor* rows : {GetGeneralSettingDescriptors(), exporter.GetSettingDescriptors()})
        for (const ExporterSettingDescriptor* row = rows; row->key; ++row)
            if (!settings.Has(row->key)) settings.Set(row->key, row->defaultValue);
}

wxString ExportFolderOf(const wxString& outputFile) {
    const wxString output = ToNativePath(outputFile);
    const size_t slash = output.rfind(u'\\');
    return slash == wxString::npos ? wxString() : wxString(output.substr(0, slash + 1));
}

wxString ExportedFilePath(const wxString& outputFile, const wxString& suffix) {
    return ExportFolderOf(outputFile) + ExtractFileBaseName(ToNativePath(outputFile)) + suffix;
}

std::string GameFolderName(const std::string& gameName) {
    std::string folder;
    size_t start = 0;
    while (start <= gameName.size()) {
        size_t end = gameName.find_first_of("/\\", start);
        if (end == std::string::npos) end = gameName.size();
        std::string part = gameName.substr(start, end - start);
        for (char& c : part)
            if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '_';
        if (!part.empty() && part != "." && part != "..") folder += (folder.empty() ? "" : "-") + part;
        start = end + 1;
    }
    return folder.empty() ? "Game" : folder;
}

bool LoadGameIcon(BuildContext& context, TPictureIO& picture) {
    if (context.iconFile.empty() || picture.LoadFromFile(ToNativePath(context.iconFile), 2)) return true;
    ReportBuildProblem(context, GetLanguageTextWith("#ExportIconUnreadable%s", ToShownPath(context.iconFile)));
    return false;
}

int32_t PackagePlatformExporter::GetPlatformState() {
    return GetPlatformPackageState(GetPackageName());
}

void PackagePlatformExporter::ObtainPlatform(std::function<void(bool)> callback) {
    const bool available = GetPlatformState() == PlatformStateAvailable;
    if (callback) callback(available);
}

wxString PackagePlatformExporter::GetPlayerFile() {
    return GetPlatformPackagePath(GetPackageName());
}

bool PackagePlatformExporter::FindPackage(BuildContext& context, wxString& packagePath) const {
    packagePath = GetPlatformPackagePath(GetPackageName());
    if (GetPlatformPackageState(GetPackageName()) == PlatformStateAvailable) return true;
    ReportBuildProblem(context, wxString::Format(u"The player package %s is missing: nothing was exported.",
                                                 ToShownPath(packagePath)));
    return false;
}
