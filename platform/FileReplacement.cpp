// FileReplacement over POSIX files: fsync for the content and for the folder that holds the
// new names, link(2) for the backup, rename(2) for the one step that replaces.
#include "platform/FileReplacement.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <filesystem>
#include <string>

#include "platform/FileFunctions.h"
#include "platform/MessageLog.h"
#include "platform/PathFunctions.h"
#include "platform/ShownPath.h"

namespace {

std::atomic<void (*)(FileReplaceStep)> g_stepHook{nullptr};

void Step(FileReplaceStep step) {
    if (auto* hook = g_stepHook.load()) hook(step);
}

bool FileReplacementWriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        bytes.remove_prefix(size_t(n));
    }
    return true;
}

bool SyncFile(const std::string& osPath) {
    const int fd = ::open(osPath.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool synced = ::fsync(fd) == 0;
    return ::close(fd) == 0 && synced;
}

// The new names are on the disk once the folder's entries are.
void SyncFolderOf(const std::string& osPath) {
    const std::filesystem::path folder = std::filesystem::path(osPath).parent_path();
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

bool ReadWhole(const std::string& osPath, std::string& bytes) {
    const int fd = ::open(osPath.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    char chunk[65536];
    ssize_t n;
    while ((n = ::read(fd, chunk, sizeof chunk)) > 0 || (n < 0 && errno == EINTR))
        if (n > 0) bytes.append(chunk, size_t(n));
    ::close(fd);
    return n == 0;
}

// The previous file under the backup's name: a copy, or (for a large file) a second name
// where the file system allows one, which the rename over the file leaves as it was.
bool KeepBackup(const std::string& target, const std::string& backup, bool copy) {
    std::error_code error;
    std::filesystem::remove(backup, error);
    if (!copy && ::link(target.c_str(), backup.c_str()) == 0) return true;
    return std::filesystem::copy_file(target, backup, error) && SyncFile(backup);
}

bool ReplaceFile(const wxString& path, const wxString& temporary, bool copyBackup) {
    const std::string target = ToOsPath(path), written = ToOsPath(temporary);
    if (!SyncFile(written)) {
        QEL_LOG(LOG_ERROR, u"couldn't write %s to the disk", ToShownPath(temporary));
        return false;
    }
    Step(FileReplaceStep::TemporaryWritten);
    std::error_code error;
    if (std::filesystem::exists(target, error) && !KeepBackup(target, ToOsPath(path + u".bak"), copyBackup)) {
        QEL_LOG(LOG_ERROR, u"couldn't keep %s as the backup", ToShownPath(path));
        return false;
    }
    Step(FileReplaceStep::BackupKept);
    if (!RenameFile(temporary, path)) return false;
    SyncFolderOf(target);
    Step(FileReplaceStep::Replaced);
    return true;
}

} // namespace

void SetFileReplaceStepHook(void (*hook)(FileReplaceStep)) {
    g_stepHook = hook;
}

bool ReplaceWithTemporary(const wxString& path, const wxString& temporary) {
    return ReplaceFile(path, temporary, false);
}

void ClearTemporaryName(const wxString& path) {
    const std::string name = ToOsPath(path);
    std::error_code error;
    // A folder there is left: the write then fails, as it must.
    if (!std::filesystem::is_directory(std::filesystem::symlink_status(name, error)))
        std::filesystem::remove(name, error);
}

bool ReplaceFileContent(const wxString& path, std::string_view bytes) {
    const wxString temporary = path + u".tmp";
    const std::string written = ToOsPath(temporary);
    ClearTemporaryName(temporary);
    // The new content keeps the access the file had: one that only its owner may read stays so.
    struct stat previous {};
    const bool replacing = ::stat(ToOsPath(path).c_str(), &previous) == 0;
    const int fd = ::open(written.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    bool whole = fd >= 0;
    if (whole && replacing) whole = ::fchmod(fd, previous.st_mode & 07777) == 0;
    if (whole) {
        Step(FileReplaceStep::TemporaryOpened);
        whole = FileReplacementWriteAll(fd, bytes);
        whole = ::close(fd) == 0 && whole;
    }
    if (whole && ReplaceFile(path, temporary, true)) return true;
    std::error_code error;
    std::filesystem::remove(written, error);
    return false;
}

bool RecoverReplacedFile(const wxString& path) {
    std::error_code error;
    if (std::filesystem::exists(ToOsPath(path), error) || error) return false;
    // The temporary file is the newest content; the backup stays what it is.
    for (const bool temporary : {true, false}) {
        const wxString candidate = path + (temporary ? u".tmp" : u".bak");
        std::string bytes;
        if (!ReadWhole(ToOsPath(candidate), bytes) || bytes.empty() || bytes.back() != '\n') continue;
        const bool recovered = temporary ? RenameFile(candidate, path) : ReplaceFileContent(path, bytes);
        if (!recovered) continue;
        SyncFolderOf(ToOsPath(path));
        QEL_LOG(LOG_WARNING, u"%s was missing; it was recovered from %s", ToShownPath(path),
                ToShownPath(candidate));
        return true;
    }
    return false;
}
