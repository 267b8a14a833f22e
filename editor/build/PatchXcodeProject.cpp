// The Xcode project file with the game's files entered.
#include "editor/build/PatchXcodeProject.h"

#include <atomic>
#include <vector>

#include "editor/build/BuildContext.h"
#include "editor/build/BuildProgress.h"

namespace {

constexpr char16_t kBuildFileMarker[] = u"F483A4E3238C4CBA00543C42";
constexpr char16_t kFileReferenceMarker[] = u"F483A4E1238C4CBA00543C42";

std::atomic<int32_t> xcodeObjectCounter{0};

// A quoted string of the project file's format: '"' and '\' escaped.
wxString Quoted(const wxString& text) {
    wxString quoted = u"\"";
    for (const char16_t c : text) {
        if (c == u'"' || c == u'\\') quoted += u'\\';
        quoted += c;
    }
    return quoted + u"\"";
}

struct ProjectFile {
    wxString path; // '/' between folders
    wxString buildId, referenceId;
};

// A marker at a position greater than 0 makes a marker line.
bool HoldsMarker(const wxString& line, const char16_t* marker) {
    const int32_t at = line.Find(marker);
    return at > 0;
}

} // namespace

wxString NewXcodeObjectId() {
    const int32_t counter = ++xcodeObjectCounter;
    return wxString(u"F483A4E4239C4CBA00543C42").Substring(0, 19) + wxString::Format(u"%04x", counter);
}

void PatchXcodeProject(std::string& output, const char* bytes, size_t size, const ExporterSettings&) {
    const std::vector<wxString> lines = Utf8ToWxString(std::string(bytes, size)).Split(u'\n');
    std::vector<ProjectFile> files;
    if (const BuildContext* context = GetCurrentBuildContext())
        for (const wxString& written : context->writtenFiles)
            if (written != u"config.ini") {
                wxString path = written;
                for (char16_t& c : path)
                    if (c == u'\\') c = u'/';
                files.push_back({path, {}, {}});
            }
    // Made when first needed, whichever marker comes first.
    bool identified = false;
    const auto identify = [&] {
        if (identified) return;
        identified = true;
        for (ProjectFile& file : files) {
            file.buildId = NewXcodeObjectId();
            file.referenceId = NewXcodeObjectId();
        }
    };
    int32_t buildMarkers = 0, referenceMarkers = 0;
    wxString patched;
    for (const wxString& line : lines) {
        if (HoldsMarker(line, kBuildFileMarker)) {
            if (buildMarkers >= 2) {
                patched += line + u"\n";
                continue;
            }
            identify();
            for (const ProjectFile& file : files)
                patched += buildMarkers == 0 ? u"\t\t" + file.buildId + u" = {isa = PBXBuildFile; fileRef = " +
                                                   file.referenceId + u"; };\n"
                                             : u"\t\t\t\t" + file.buildId + u",\n";
            ++buildMarkers;
        } else if (HoldsMarker(line, kFileReferenceMarker) && referenceMarkers < 2) {
            identify();
            for (const ProjectFile& file : files) {
                const size_t slash = file.path.rfind(u'/');
                const wxString name = slash == wxString::npos ? file.path : wxString(file.path.substr(slash + 1));
                patched += referenceMarkers == 0
                               ? u"\t\t\t\t" + file.referenceId + u" = {isa = PBXFileReference; name = " + Quoted(name) +
                                     u"; path = " + Quoted(Utf8ToWxString(kXcodeProjectFolder) + u"/" + file.path) +
                                     u"; sourceTree = \"<group>\";};\n"
                               : u"\t\t\t\t" + file.referenceId + u",\n";
            }
            ++referenceMarkers;
        }
        patched += line + u"\n";
    }
    output = patched.ToUtf8();
}
