// TNamedMutex over flock: the lock of an open file lives exactly as long as the holder's
// descriptor, so a crashed holder never leaves a stale lock behind.
#include "platform/TNamedMutex.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {
constexpr size_t kMaxNameUnits = 200; // keeps the component well under NAME_MAX

// Every unit outside [A-Za-z0-9_-] becomes '_', so no separator, dot name or control
// character can reach the file system.
std::string SafeComponent(const wxString& name) {
    std::string safe;
    for (char16_t c : name) {
        if (safe.size() == kMaxNameUnits) break;
        const bool keep = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') ||
                          c == u'-' || c == u'_';
        safe.push_back(keep ? static_cast<char>(c) : '_');
    }
    return safe;
}
} // namespace

std::string TNamedMutex::LockFilePath(const wxString& name) {
    if (name.empty()) return {};
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime && runtime[0] == '/') return std::string(runtime) + "/" + SafeComponent(name) + ".lock";
    // /tmp is shared: the user id keeps one user from holding another user's name.
    return "/tmp/" + SafeComponent(name) + "-" + std::to_string(getuid()) + ".lock";
}

TNamedMutex::TNamedMutex(const wxString& name) {
    const std::string path = LockFilePath(name);
    if (path.empty()) return;
    const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        error_ = static_cast<uint32_t>(errno);
        return;
    }
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        error_ = errno == EWOULDBLOCK ? kErrorAlreadyExists : static_cast<uint32_t>(errno);
        close(fd);
        return;
    }
    handle_ = fd;
}

TNamedMutex::~TNamedMutex() {
    if (handle_ >= 0) close(handle_);
    handle_ = -1;
}
