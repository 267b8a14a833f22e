// Path algebra on the engine's backslash form, and the working directory through the OS form.
#include "platform/PathFunctions.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

namespace {

constexpr char16_t kBackslash = u'\\';

void ReplaceUnit(wxString& text, char16_t from, char16_t to) {
    for (char16_t& c : text)
        if (c == from) c = to;
}

// Only backslashes separate when the path has one; otherwise forward slashes do.
char16_t FileNameSeparator(const wxString& path) {
    return path.find(kBackslash) != wxString::npos ? kBackslash : u'/';
}

// Position just after the last separator, 0 when there is none.
size_t FileNameStart(const wxString& path) {
    const size_t pos = path.rfind(FileNameSeparator(path));
    return pos == wxString::npos ? 0 : pos + 1;
}

// A network-share prefix that lost one of its two backslashes gets it back.
void RestoreShareBackslash(wxString& path) {
    if (path.size() >= 3 && path[0] == kBackslash && path[1] != kBackslash) path.insert(0, 1, kBackslash);
}

bool IsSeparator(char16_t c) {
    return c == kBackslash || c == u'/';
}

// Folds the first "\name\.." that follows an ordinary name; false when there is none.
bool FoldOneParentReference(wxString& path) {
    size_t previous = wxString::npos;
    for (size_t i = 0; i < path.size(); ++i) {
        if (path[i] != kBackslash) continue;
        if (previous != wxString::npos && path.compare(i + 1, 2, u"..") == 0 &&
            (i + 3 == path.size() || path[i + 3] == kBackslash)) {
            const wxString name = path.substr(previous + 1, i - previous - 1);
            // "." and ".." are not names that a ".." can cancel.
            if (!name.empty() && name != u"." && name != u"..") {
                path.erase(previous, i + 3 - previous);
                return true;
            }
        }
        previous = i;
    }
    return false;
}

} // namespace

std::string ToOsPath(const wxString& path) {
    wxString os = path;
    ReplaceUnit(os, kBackslash, u'/');
    return os.ToUtf8();
}

wxString FromOsPath(const std::string& osPath) {
    wxString path = Utf8ToWxString(osPath);
    ReplaceUnit(path, u'/', kBackslash);
    return path;
}

bool IsDirectory(const wxString& path) {
    wxString copy = path;
    RestoreShareBackslash(copy);
    struct stat info;
    return stat(ToOsPath(copy).c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool DirectoryOfPathExists(const wxString& path) {
    return IsDirectory(ExtractDirectory(path));
}

bool IsAbsolutePath(const wxString& path) {
    if (path.empty()) return false;
    return (path.size() >= 2 && path[1] == u':') || IsSeparator(path[0]);
}

bool IsPathBelowFolder(std::string_view path) {
    // The engine's conversion drops bytes that are no UTF-8, so ".\xC0\xAE." would become "..".
    if (path.find('\0') != std::string_view::npos || InvalidUtf8At(path) >= 0) return false;
    if (!path.empty() && (path[0] == '/' || path[0] == '\\')) return false;
    if (path.size() > 1 && path[1] == ':') return false;
    for (size_t start = 0; start <= path.size();) {
        const size_t end = std::min(path.find_first_of("/\\", start), path.size());
        if (path.substr(start, end - start) == "..") return false;
        start = end + 1;
    }
    return true;
}

bool IsPathBelowFolder(std::string_view path, const std::string& osFolder) {
    if (path.find_first_of(std::string_view(":\0", 2)) != std::string_view::npos || InvalidUtf8At(path) >= 0)
        return false;
    std::string folded;
    int32_t depth = 0;
    for (size_t start = 0; start <= path.size();) {
        const size_t end = std::min(path.find_first_of("/\\", start), path.size());
        const std::string_view part = path.substr(start, end - start);
        // Only the path's very end may be empty: a trailing separator names the folder part.
        if (part.empty() && end < path.size()) return false;
        start = end + 1;
        if (part.empty() || part == ".") continue;
        depth += part == ".." ? -1 : 1;
        if (depth < 0) return false;
        folded.append(part).push_back('/');
    }
    if (osFolder.empty()) return true;
    namespace fs = std::filesystem;
    std::error_code error;
    const fs::path root = fs::canonical(osFolder, error);
    if (error) return false;
    // A link that leads nowhere is taken as written by the walk below, yet a file written to it
    // is made where it points.
    fs::path part = root;
    for (const fs::path& name : fs::path(folded)) {
        part /= name;
        if (fs::is_symlink(fs::symlink_status(part, error)) && !fs::exists(part, error)) return false;
    }
    const fs::path reached = fs::weakly_canonical(root / folded, error);
    if (error) return false;
    const auto [outside, rest] = std::mismatch(root.begin(), root.end(), reached.begin(), reached.end());
    return outside == root.end();
}

wxString ExtractFileName(const wxString& path) {
    return path.substr(FileNameStart(path));
}

wxString ExtractFileBaseName(const wxString& path) {
    const wxString name = ExtractFileName(path);
    const size_t dot = name.rfind(u'.');
    return dot == wxString::npos ? name : wxString(name.substr(0, dot));
}

wxString ExtractExtension(const wxString& path) {
    const size_t dot = path.rfind(u'.');
    return dot == wxString::npos ? wxString() : path.substr(dot + 1);
}

wxString ExtractDirectory(const wxString& path) {
    if (IsDirectory(path)) return path;
    const size_t pos = path.rfind(kBackslash);
    return pos == wxString::npos ? wxString() : path.substr(0, pos + 1);
}

std::vector<wxString> GetDirectoryComponents(wxString& path) {
    MakeNativePath(path);
    // Through UTF-8 and back, so that unpaired surrogates are dropped as in every conversion.
    const wxString text = Utf8ToWxString(path.ToUtf8());
    std::vector<wxString> parts;
    size_t start = 0;
    while (start < text.size()) {
        const size_t next = text.find(kBackslash, start);
        if (next == wxString::npos) {
            parts.push_back(text.substr(start));
            break;
        }
        parts.push_back(text.substr(start, next - start));
        start = next + 1;
    }
    if (!parts.empty()) parts.pop_back();
    return parts;
}

unsigned CountDirectoryComponents(wxString& path) {
    return static_cast<unsigned>(GetDirectoryComponents(path).size());
}

wxString ConvertPathStyle(const wxString& path, int style) {
    wxString copy = path;
    if (style == 1) ReplaceUnit(copy, kBackslash, u'/');
    return copy;
}

wxString NormalizePath(const wxString& path) {
    wxString copy = ToNativePath(path);
    while (FoldOneParentReference(copy)) {
    }
    return copy;
}

wxString ToNativePath(const wxString& path) {
    wxString copy = path;
    MakeNativePath(copy);
    return copy;
}

void MakeNativePath(wxString& path) {
    ReplaceUnit(path, u'/', kBackslash);
    // From index 1, so that the leading pair of a network share stays; one pass, so that
    // three backslashes in a row become two.
    for (size_t pos = path.find(u"\\\\", 1); pos != wxString::npos; pos = path.find(u"\\\\", pos + 1))
        path.erase(pos, 1);
}

void AssignNativePath(wxString& path, const wxString& text) {
    path = text;
    MakeNativePath(path);
}

void AssignNativePath(wxString& path, const char* utf8) {
    path = Utf8CStringToWxString(utf8);
    MakeNativePath(path);
}

void MakeRelativeTo(wxString& path, const wxString& base) {
    const wxString folder = ExtractDirectory(base);
    // Only a whole folder is stripped: "C:\gamesaves" does not lie inside "C:\games".
    const bool inside =
        !folder.empty() && path.starts_with(folder) &&
        (IsSeparator(folder.back()) || path.size() == folder.size() || IsSeparator(path[folder.size()]));
    if (!inside) return;
    path.erase(0, folder.size());
    // Only what remains inside the base loses its leading backslash: a path outside the base
    // that begins with one is absolute here and must stay so.
    if (!path.empty() && path[0] == kBackslash) path.erase(0, 1);
}

void SetFileExtension(wxString& path, wxString extension) {
    const size_t dot = path.rfind(u'.');
    if (dot == wxString::npos) {
        path.push_back(u'.');
        path.append(extension);
    } else {
        path.replace(dot + 1, wxString::npos, extension);
    }
}

void SetFileBaseName(wxString& path, const wxString& name) {
    const size_t start = FileNameStart(path);
    const size_t dot = path.rfind(u'.');
    if (dot == wxString::npos || dot < start)
        path.replace(start, wxString::npos, name);
    else
        path.replace(start, dot - start, name);
}

void ReplaceFileName(wxString& path, const wxString& name) {
    path = ExtractDirectory(path) + name;
    MakeNativePath(path);
}

void InsertFolderName(wxString& path, const wxString& folder) {
    path.insert(FileNameStart(path), folder + kBackslash);
}

void MoveIntoFolder(wxString& path, const wxString& folder) {
    path = folder + u'/' + ExtractFileName(path);
    MakeNativePath(path);
}

wxString GetCurrentDirectory() {
    char* cwd = getcwd(nullptr, 0);
    if (!cwd) return wxString();
    wxString result = FromOsPath(cwd);
    free(cwd);
    return result;
}

wxString AbsoluteFolderOf(const wxString& file) {
    wxString folder = ExtractDirectory(ToNativePath(file));
    if (folder.empty() || !IsAbsolutePath(folder)) {
        wxString current = GetCurrentDirectory();
        if (!current.empty() && current.back() != kBackslash) current += kBackslash;
        folder = current + folder;
    }
    if (!folder.empty() && folder.back() != kBackslash) folder += kBackslash;
    return folder;
}

wxString AbsolutePathOf(const wxString& file) {
    wxString path = ToNativePath(file);
    if (!IsAbsolutePath(path)) path = GetCurrentDirectory() + kBackslash + path;
    wxString single;
    single.reserve(path.size());
    for (char16_t c : path)
        if (c != kBackslash || single.empty() || single.back() != kBackslash) single += c;
    for (size_t pos = single.find(u"\\.\\"); pos != wxString::npos; pos = single.find(u"\\.\\", pos))
        single.erase(pos, 2);
    while (FoldOneParentReference(single)) {
    }
    return single;
}

void MakeRelativeToCurrentDirectory(wxString& path) {
    const wxString folder = ToNativePath(GetCurrentDirectory());
    const wxString given = path;
    MakeRelativeTo(path, folder);
    if (path != given || !IsAbsolutePath(path)) return;
    // The working folder is the resolved one; a path through a symbolic link to it (or to a
    // folder inside it) only matches once resolved too.
#ifdef _WIN32
    char* resolved = _fullpath(nullptr, ToOsPath(path).c_str(), 0);
#else
    char* resolved = realpath(ToOsPath(path).c_str(), nullptr);
#endif
    if (!resolved) return;
    wxString real = FromOsPath(resolved);
    free(resolved);
    MakeRelativeTo(real, folder);
    if (!IsAbsolutePath(real)) path = real;
}

void SetCurrentDirectoryFromPath(const wxString& path) {
    wxString folder = ExtractDirectory(path);
    RestoreShareBackslash(folder);
    // A failed change keeps the previous working directory, silently.
    [[maybe_unused]] const int result = chdir(ToOsPath(folder).c_str());
}

void SetCurrentDirectoryFromNativePath(const wxString& path) {
    SetCurrentDirectoryFromPath(ToNativePath(path));
}
