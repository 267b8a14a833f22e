// The web site: the player package unpacked beside the game and its page told the game's files.
#include "editor/build/HTML5PlaformExporter.h"

#include <cstdio>

#include "editor/build/BuildContext.h"
#include "editor/build/BuildProgress.h"
#include "editor/build/ExporterSettingRows.h"
#include "editor/build/ZipOperations.h"
#include "editor/objects/LanguageTexts.h"
#include "platform/ShownPath.h"
#include "platform/wxFile.h"

namespace {

constexpr char kFileListMarker[] = "\"config.ini\"";
constexpr size_t kPlaceholderLength = 29;

// A JSON string literal: the page's script reads the names as data, whatever they hold.
void AppendJsonString(std::string& out, const std::string& text) {
    out += '"';
    for (const char c : text) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (static_cast<unsigned char>(c) < 0x20) {
                char escaped[8];
                std::snprintf(escaped, sizeof escaped, "\\u%04x", unsigned(c));
                out += escaped;
            } else if (c == '<') {
                // "</script>" in a name must not end the page's script.
                out += "\\u003c";
            } else {
                out += c;
            }
        }
    }
    out += '"';
}

} // namespace

std::string HTML5FileList(const std::vector<wxString>& files) {
    std::string list;
    for (const wxString& file : files) {
        if (!list.empty()) list += ',';
        AppendJsonString(list, file.ToUtf8());
    }
    return list;
}

bool InsertHTML5FileList(std::string& page, const std::string& list) {
    const size_t at = page.find(kFileListMarker);
    if (at == std::string::npos) return false;
    page.replace(at, kPlaceholderLength, list);
    return true;
}

bool HTML5PlaformExporter::ValidateSettings(const ExporterSettings&, std::string&) {
    return true;
}

bool HTML5PlaformExporter::Export(BuildContext& context) {
    wxString packagePath;
    if (!FindPackage(context, packagePath)) return false;
    PostBuildStatus(0, u"Extracting zip");
    const wxString folder = ExportFolderOf(context.outputFile);
    // The output folder is the site that is served: the report, which names the build
    // machine's folders, goes beside the project instead.
    const wxString report = context.sourceFolder + u"report-html5.txt";
    context.MoveReport(report);
    PostBuildStatus(GetLanguageTextWith("#ExportReportMoved%s", ToShownPath(report)));
    if (!ExtractWholeZip(packagePath, folder)) {
        ReportBuildProblem(context, GetLanguageTextWith("#ExportPackageNotUnpacked%s", ToShownPath(packagePath)));
        return false;
    }
    const wxString pagePath = folder + u"index.html";
    std::string page = ReadFileToString(pagePath.ToUtf8().c_str());
    if (!InsertHTML5FileList(page, HTML5FileList(context.writtenFiles))) {
        ReportBuildProblem(context, u"index.html has no place for the game's files: the page is left as it is.");
        return false;
    }
    wxFile file;
    if (!file.Open(pagePath, u"wb")) {
        ReportBuildProblem(context, u"index.html cannot be written.");
        return false;
    }
    file.WriteLine(Utf8ToWxString(page));
    if (!file.Close()) {
        ReportBuildProblem(context, u"index.html cannot be written.");
        return false;
    }
    return true;
}

const ExporterSettingDescriptor* HTML5PlaformExporter::GetSettingDescriptors() {
    return kNoSettingRows;
}
