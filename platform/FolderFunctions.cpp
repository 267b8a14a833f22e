// Listings, folder creation and the temporary folder.
#include "platform/FolderFunctions.h"

#include <sys/stat.h>

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/MessageLog.h"
#include "platform/PathFunctions.h"
#include "platform/ShownPath.h"
#include "platform/TDirIterator.h"

// Makes two passes over each folder, first to recurse into the subfolders and then to append the
// files. A path that does not begin with the root is appended uncut; with the root "data\" the
// path "data\img\a.png" becomes "img\a.png".
void ListFilesRecursive(const wxString& folder, std::vector<wxString>& out, const wxString& root) {
    TDirIterator iterator;
    wxString name;
    wxString subRoot = root;
    // Settled once in the outermost call; nested calls receive a root that is not empty and pass
    // it on unchanged. The closing separator belongs to the cut, or paths from subfolders would
    // begin with a backslash.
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
            // Stepping back one lets the next ".." meet the part before: "a\b\..\..\c" goes to
            // "a\..\c" and then to "c".
            i = i > 1 ? i - 1 : 1;
        } else if (parts[i].empty() || parts[i] == "..") {
            // A ".." right below the root has nothing to take back, so "\..\x" becomes "\x".
            parts.erase(parts.begin() + i);
        } else {
            ++i;
        }
    }
    // The prefix grows by one part a round, "\a" and then "\a\b", so a parent exists before mkdir
    // is asked for its child.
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

void ListFolderEntries(const wxString& folder, std::vector<wxString>& out) {
    std::error_code error;
    // The overloads with an error code do not throw: a folder that cannot be opened adds no names,
    // and an error midway ends the list with the names found so far.
    for (std::filesystem::directory_iterator entry(ToOsPath(folder), error), end; !error && entry != end;
         entry.increment(error))
        out.push_back(FromOsPath(entry->path().filename().string()));
}

bool IsSymbolicLink(const wxString& path) {
    struct stat info {};
    return ::lstat(ToOsPath(path).c_str(), &info) == 0 && S_ISLNK(info.st_mode);
}

wxString CreateUniqueFolder(const wxString& prefix) {
    // mkdtemp needs the six X at the end and writes the chosen characters over them, so the
    // pattern must be a writable string. The folder it makes is open to its owner alone.
    std::string pattern = ToOsPath(prefix) + "XXXXXX";
    return ::mkdtemp(pattern.data()) ? FromOsPath(pattern) : wxString();
}

bool CloneFolderTree(const wxString& from, const wxString& to) {
    namespace fs = std::filesystem;
    const fs::path source = ToOsPath(from), target = ToOsPath(to);
    std::error_code error;
    // A folder is visited before what lies in it, so its counterpart exists when its entries are
    // made. Links to folders are not entered, which is the iterator's default.
    for (fs::recursive_directory_iterator entry(source, error), end; !error && entry != end; entry.increment(error)) {
        // Lexically: a link below must be named as itself, not as what it leads to.
        const fs::path made = target / entry->path().lexically_relative(source);
        const fs::file_status status = entry->symlink_status(error);
        if (fs::is_symlink(status)) {
            fs::create_symlink(fs::read_symlink(entry->path(), error), made, error);
        } else if (fs::is_directory(status)) {
            fs::create_directory(made, error);
        } else if (fs::is_regular_file(status) && ::link(entry->path().c_str(), made.c_str()) != 0) {
            // A refused link, for instance across file systems, leaves error clear, so only a
            // failed copy counts. Where the link succeeds both trees share the file's contents,
            // and a write in place through one name shows under the other.
            fs::copy_file(entry->path(), made, error);
        }
        if (error) return false;
    }
    return !error;
}

bool ExchangeEntries(const wxString& first, const wxString& second) {
    return ::renameat2(AT_FDCWD, ToOsPath(first).c_str(), AT_FDCWD, ToOsPath(second).c_str(), RENAME_EXCHANGE) == 0;
}

wxString CreateTemporaryFolder(const char* prefix) {
    const wxString folder = CreateUniqueFolder(GetTempDirectory() + Utf8ToWxString(prefix));
    return folder.empty() ? folder : folder + u'\\';
}

bool RemoveFolderTree(const wxString& path) {
    std::error_code error;
    // A path that does not exist is no error for remove_all, so it counts as removed.
    std::filesystem::remove_all(ToOsPath(path), error);
    if (error) QEL_LOG(LOG_ERROR, u"couldn't remove %s", ToShownPath(path));
    return !error;
}
