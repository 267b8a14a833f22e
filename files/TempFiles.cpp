// The private temporary folder and its files.
#include "files/TempFiles.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/FileFunctions.h"
#include "platform/FolderFunctions.h"
#include "platform/MessageLog.h"
#include "platform/PathFunctions.h"
#include "platform/TMutex.h"
#include "platform/wxFile.h"

namespace {

constexpr std::string_view kFolderPrefix = "qel-";
// Held locked by the folder's process; member names never take it (they are made unique).
constexpr const char* kOwnerLock = "owner.lock";

struct TempFolder {
    TMutex lock;
    std::string folder; // OS form, empty until first use
    std::vector<wxString> files;
    int ownerLock = -1;
};

TempFolder& Temp() {
    static TempFolder temp;
    return temp;
}

// Names come from member paths: keep them inside the folder.
wxString SafeName(wxString name) {
    for (char16_t& c : name)
        if (c == u'/' || c == u'\\' || c < 0x20) c = u'_';
    if (name.empty() || name == u"." || name == u"..") name = u"file";
    return name;
}

} // namespace

wxString MakeTempFilePath(const wxString& base, const wxString& extension) {
    TempFolder& temp = Temp();
    TMutexLock lock(temp.lock);
    if (temp.folder.empty()) {
        std::string pattern = ToOsPath(GetTempDirectory()) + std::string(kFolderPrefix) + "XXXXXX";
        if (!mkdtemp(pattern.data())) return {};
        temp.folder = pattern + "/";
        temp.ownerLock =
            ::open((temp.folder + kOwnerLock).c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (temp.ownerLock >= 0) ::flock(temp.ownerLock, LOCK_EX);
    }
    const wxString name = SafeName(base + extension);
    for (int attempt = 0; attempt < 1000; ++attempt) {
        wxString file = attempt == 0 ? name : wxString::Format(u"%d-%s", attempt, name);
        std::string osPath = temp.folder + file.ToUtf8();
        int handle = ::open(osPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (handle >= 0) {
            ::close(handle);
            wxString path = FromOsPath(osPath);
            temp.files.push_back(path);
            return path;
        }
        if (errno != EEXIST) return {};
    }
    return {};
}

void DeleteTempFiles() {
    TempFolder& temp = Temp();
    TMutexLock lock(temp.lock);
    // A file its user already removed is not an error.
    for (const wxString& file : temp.files)
        if (FileExists(file)) RemoveFile(file);
    temp.files.clear();
    if (temp.ownerLock >= 0) {
        ::unlink((temp.folder + kOwnerLock).c_str());
        ::close(temp.ownerLock);
        temp.ownerLock = -1;
    }
    if (!temp.folder.empty()) ::rmdir(temp.folder.c_str());
    temp.folder.clear();
}

namespace {

// "qel-" and the six letters or digits mkdtemp puts in.
bool IsTempFolderName(const std::string& name) {
    if (name.size() != kFolderPrefix.size() + 6 || name.compare(0, kFolderPrefix.size(), kFolderPrefix) != 0)
        return false;
    for (size_t i = kFolderPrefix.size(); i < name.size(); ++i) {
        const char c = name[i];
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return false;
    }
    return true;
}

// Its process holds the lock for as long as it lives. A folder without one (made before there
// was one, or whose lock is still to come) may belong to a program that runs: it stays.
bool IsStale(const std::string& folder) {
    const int lock = ::open((folder + "/" + kOwnerLock).c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (lock < 0) return false;
    const bool free = ::flock(lock, LOCK_EX | LOCK_NB) == 0;
    ::close(lock);
    return free;
}

} // namespace

void RemoveStaleTempFolders() {
    namespace fs = std::filesystem;
    TempFolder& temp = Temp();
    TMutexLock lock(temp.lock);
    std::error_code error;
    for (fs::directory_iterator it(ToOsPath(GetTempDirectory()), fs::directory_options::skip_permission_denied,
                                   error),
         end;
         !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        const std::string folder = it->path().string();
        struct stat status {};
        if (!IsTempFolderName(name) || folder + "/" == temp.folder) continue;
        // Only real folders of this user: no link, nothing of another's.
        if (::lstat(folder.c_str(), &status) != 0 || !S_ISDIR(status.st_mode) || status.st_uid != ::getuid())
            continue;
        if (!IsStale(folder)) continue;
        std::error_code removed;
        fs::remove_all(folder, removed);
        QEL_LOG(LOG_INFO, u"Removed the temporary folder %s that a closed program left", Utf8ToWxString(folder));
    }
}
