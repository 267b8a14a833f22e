// TInstanceLock: an exclusive lock on a file that the kernel frees when the process ends, in
// whatever way it ends, so a crashed program never leaves a stale lock behind.
#pragma once

#include "platform/wxString.h"

class TInstanceLock {
public:
    TInstanceLock() = default;
    ~TInstanceLock() { Release(); }
    TInstanceLock(const TInstanceLock&) = delete;
    TInstanceLock& operator=(const TInstanceLock&) = delete;

    // Creates the file when missing and locks it without waiting; false when another process
    // holds the lock or the file cannot be opened.
    bool Acquire(const wxString& path);
    void Release();
    bool IsHeld() const { return fd >= 0; }

private:
    int fd = -1;
};

// The folder for lock files: $XDG_RUNTIME_DIR, else the given folder.
wxString GetRuntimeFolder(const wxString& fallback);
