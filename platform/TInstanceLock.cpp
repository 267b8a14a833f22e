// A kernel-held file lock (flock) on a lock file.
#include "platform/TInstanceLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdlib>

#include "platform/PathFunctions.h"

bool TInstanceLock::Acquire(const wxString& path) {
    Release();
    const int file = open(ToOsPath(path).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (file < 0) return false;
    if (flock(file, LOCK_EX | LOCK_NB) != 0) {
        close(file);
        return false;
    }
    fd = file;
    return true;
}

void TInstanceLock::Release() {
    if (fd < 0) return;
    close(fd); // closing drops the lock; the file stays for the next start
    fd = -1;
}

wxString GetRuntimeFolder(const wxString& fallback) {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (!runtime || !*runtime) return fallback;
    wxString folder = FromOsPath(runtime);
    if (!folder.empty() && folder.back() != u'\\') folder += u'\\';
    return folder;
}
