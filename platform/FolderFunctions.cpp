// Listings, folder creation and the temporary folder.
#include "platform/FolderFunctions.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/MessageLog.h"
#include "platform/PathFunctions.h"
#include "platform/ShownPath.h"
#include "platform/TDirIterator.h"

void ListFilesRecursive(const wxString& folder, std::vector<wxString>& out, const wxString& root) {
    TDirIterator iterator;
    wxString name;
    wxString subRoot = root;
    if (subRoot.empty()) {
        subRoot = ToNativePath(folder);
        if (!subRoot.ends_with(u'\\')) subRoot += u'\\';
    }
    if (iterator.Open(folder) && iterator.GetFirst(name, u"*", TDirIterator::FoldersOnly)) {
        do
            ListFilesRecursive(ToNativePath(folder + u'\\' + name), out, subRoot);
        while (iterator.GetNext(name));
    }
    // The root is cut only where it is the path's prefix, never from the middle.
    const wxString& prefix = root.empty() ? folder : root;
    if (iterator.Open(folder) && iterator.GetFirst(name, u"*", TDirIterator::FilesOnly)) {
        do {
            wxString path = ToNativePath(folder + u'\\' + name);
            if (!prefix.empty() && path.starts_with(prefix)) path.erase(0, prefix.size());
            out.push_back(std::move(path));
        } while (iterator.GetNext(name));
    }
}

void ListSubdirectories(const wxString& folder, std::vector<wxString>& out) {
    TDirIterator iterator;
    wxString name;
    if (!iterator.Open(folder) || !iterator.GetFirst(name, u"*", TDirIterator::FoldersOnly)) return;
    do
        out.push_back(name);
    while (iterator.GetNext(name));
}

bool CreateDirectoryTree(const wxString& path) {
    std::vector<std::string> parts;
    SplitString(parts, NormalizePath(path).ToUtf8().c_str(), '\\');
    // Fold "name\.." pairs and drop empty parts; an empty first part is the root and stays.
    for (size_t i = 1; i < parts.size();) {
        if (parts[i] == ".." && !parts[i - 1].empty()) {
            parts.erase(parts.begin() + i - 1, parts.begin() + i + 1);
            i = i > 1 ? i - 1 : 1;
        } else if (parts[i].empty() || parts[i] == "..") {
            parts.erase(parts.begin() + i);
        } else {
            ++i;
        }
    }
    std::string prefix;
    for (size_t i = 0; i < parts.size(); ++i) {
        if (i > 0) prefix += '\\';
        prefix += parts[i];
        if (prefix.empty()) continue; // the root exists
        const wxString folder = Utf8ToWxString(prefix);
        if (IsDirectory(folder)) continue;
        // Another thread may create the same folder at the same moment.
        if (::mkdir(ToOsPath(folder).c_str(), 0777) != 0 && !(errno == EEXIST && IsDirectory(folder))) {
            QEL_LOG(LOG_ERROR, u"Error creating directory %s", ToShownPath(folder));
            return false;
        }
    }
    return true;
}

void CreateParentDirectory(const wxString& filePath) {
    CreateDirectoryTree(ExtractDirectory(filePath));
}

wxString GetTempDirectory() {
    wxString folder;
    for (const char* variable : {"TMPDIR", "TMP", "TEMP"}) {
        const char* value = std::getenv(variable);
        if (value && IsDirectory(Utf8CStringToWxString(value))) {
            folder = Utf8CStringToWxString(value);
            break;
        }
    }
    if (folder.empty()) folder = IsDirectory(u"/tmp") ? u"/tmp" : u".";
    return folder + u'/';
}

wxString CreateTemporaryFolder(const char* prefix) {
    std::string pattern = ToOsPath(GetTempDirectory()) + prefix + "XXXXXX";
    if (!::mkdtemp(pattern.data())) return {};
    return FromOsPath(pattern) + u'\\';
}

void RemoveFolderTree(const wxString& folder) {
    std::error_code error;
    std::filesystem::remove_all(ToOsPath(folder), error);
    if (error) QEL_LOG(LOG_ERROR, u"couldn't remove %s", ToShownPath(folder));
}
