// File status, removal, renaming and new files over the C library, stat and mkstemp.
#include "platform/FileFunctions.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/MessageLog.h"
#include "platform/PathFunctions.h"
#include "platform/ShownPath.h"

void GetFileStat(const wxString& path, FileStat& out) {
    out = FileStat{};
    struct stat info;
    if (::stat(ToOsPath(path).c_str(), &info) != 0) return;
    out.device = info.st_dev;
    out.inode = info.st_ino;
    out.mode = info.st_mode;
    out.linkCount = static_cast<int32_t>(info.st_nlink);
    out.userId = static_cast<int32_t>(info.st_uid);
    out.groupId = static_cast<int32_t>(info.st_gid);
    out.specialDevice = info.st_rdev;
    out.size = info.st_size;
    out.accessTime = info.st_atim.tv_sec;
    out.modificationTime = info.st_mtim.tv_sec;
    out.changeTime = info.st_ctim.tv_sec;
}

bool GetFileTimes(const wxString& path, int64_t* accessTime, int64_t* modificationTime, int64_t* changeTime) {
    FileStat stat;
    GetFileStat(ToNativePath(path), stat);
    if (accessTime) *accessTime = stat.accessTime;
    if (modificationTime) *modificationTime = stat.modificationTime;
    if (changeTime) *changeTime = stat.changeTime;
    return true;
}

int64_t GetFileModificationTime(const wxString& path) {
    int64_t time = 0;
    GetFileTimes(path, nullptr, &time, nullptr);
    return time;
}

int64_t GetFileCreationTime(const wxString& path) {
    struct statx info;
    const std::string osPath = ToOsPath(ToNativePath(path));
    if (::statx(AT_FDCWD, osPath.c_str(), 0, STATX_BTIME | STATX_CTIME, &info) != 0) return 0;
    return (info.stx_mask & STATX_BTIME) ? info.stx_btime.tv_sec : info.stx_ctime.tv_sec;
}

bool RemoveFile(wxString path) {
    if (std::remove(ToOsPath(path).c_str()) == 0) return true;
    QEL_LOG(LOG_ERROR, u"couldn't unlink %s", ToShownPath(path));
    return false;
}

bool RenameFile(wxString oldPath, wxString newPath) {
    if (std::rename(ToOsPath(oldPath).c_str(), ToOsPath(newPath).c_str()) == 0) return true;
    QEL_LOG(LOG_ERROR, u"couldn't rename %s to %s", ToShownPath(oldPath), ToShownPath(newPath));
    return false;
}

FILE* CreateFileBeside(const wxString& path, wxString& created) {
    created.clear();
    std::string pattern = ToOsPath(path) + ".XXXXXX";
    const int handle = ::mkstemp(pattern.data());
    if (handle < 0) return nullptr;
    FILE* out = ::fchmod(handle, 0644) == 0 ? ::fdopen(handle, "wb") : nullptr;
    if (!out) {
        ::close(handle);
        ::unlink(pattern.c_str());
        return nullptr;
    }
    created = FromOsPath(pattern);
    return out;
}

void RemoveFilesLeftBeside(const wxString& path) {
    const std::filesystem::path target(ToOsPath(path));
    const std::string prefix = target.filename().string() + ".";
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(
             target.has_parent_path() ? target.parent_path() : std::filesystem::path("."), error)) {
        const std::string name = entry.path().filename().string();
        if (name.size() != prefix.size() + 6 || name.compare(0, prefix.size(), prefix) != 0) continue;
        if (!std::all_of(name.begin() + int64_t(prefix.size()), name.end(),
                         [](char c) { return std::isalnum(static_cast<unsigned char>(c)); }))
            continue;
        if (entry.is_regular_file(error) && !entry.is_symlink(error)) RemoveFile(FromOsPath(entry.path().string()));
    }
}
