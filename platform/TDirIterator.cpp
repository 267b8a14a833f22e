// TDirIterator over opendir and readdir.
#include "platform/TDirIterator.h"

#include <sys/stat.h>

#include "platform/PathFunctions.h"

// Open starts a stream on one folder, GetFirst sets the filter, and GetNext reads on until an
// entry passes it. The stream is the shared state: reaching the end of the listing closes it, and
// GetNext then keeps returning false until the next Open. GetFirst does not rewind, so a second
// pass over the folder also needs Open.
bool TDirIterator::Open(const wxString& folder) {
    Close();
    folder_ = folder;
    if (folder.empty()) return false;
    stream_ = ::opendir(ToOsPath(folder).c_str());
    return stream_ != nullptr;
}

bool TDirIterator::GetFirst(wxString& name, const wxString& pattern, int kind) {
    if (!stream_) return false;
    pattern_ = pattern;
    kind_ = kind;
    return GetNext(name);
}

bool TDirIterator::GetNext(wxString& name) {
    while (stream_) {
        const dirent* entry = ::readdir(stream_);
        if (!entry) {
            Close();
            return false;
        }
        name = Utf8CStringToWxString(entry->d_name);
        if (!HasKind(*entry)) continue;
        if (name == u"." || name == u"..") continue;
        if (pattern_.empty() || name.MatchesPattern(pattern_)) return true;
    }
    return false;
}

// A link to a file counts as a file; a link to a folder is neither kind, so recursive
// listings cannot loop.
bool TDirIterator::HasKind(const dirent& entry) const {
    // Values other than the two filters accept every entry, without a stat call.
    if (kind_ != FilesOnly && kind_ != FoldersOnly) return true;
    unsigned char type = entry.d_type;
    if (type == DT_UNKNOWN || type == DT_LNK) {
        struct stat info;
        const std::string path = ToOsPath(folder_) + "/" + entry.d_name;
        const int result = type == DT_LNK ? ::stat(path.c_str(), &info) : ::lstat(path.c_str(), &info);
        // An entry deleted since readdir, or a link whose target is missing, fits neither filter.
        if (result != 0) return false;
        if (S_ISREG(info.st_mode))
            type = DT_REG;
        else if (S_ISDIR(info.st_mode) && entry.d_type != DT_LNK)
            type = DT_DIR;
    }
    return kind_ == FilesOnly ? type == DT_REG : type == DT_DIR;
}

void TDirIterator::Close() {
    if (stream_) ::closedir(stream_);
    stream_ = nullptr;
}
