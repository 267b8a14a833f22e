// TNamedMutex: tells whether another process of the same user holds a mutex of this name
// (the single-instance check). On this platform it is a lock file in the runtime folder.
#pragma once

#include <cstdint>
#include <string>

#include "platform/wxString.h"

class TNamedMutex {
public:
    // Recorded instead of a system error code when another process holds the name.
    static constexpr uint32_t kErrorAlreadyExists = 183;

    TNamedMutex() = default;
    explicit TNamedMutex(const wxString& name);
    ~TNamedMutex();
    TNamedMutex(const TNamedMutex&) = delete;
    TNamedMutex& operator=(const TNamedMutex&) = delete;

    bool AlreadyExists() const { return error_ == kErrorAlreadyExists; }

    // The lock file that stands for name: one safe file-name component in the runtime
    // folder ($XDG_RUNTIME_DIR, else /tmp); empty for the empty (unnamed) name.
    static std::string LockFilePath(const wxString& name);

private:
    int handle_ = -1;    // the lock file while this object holds the name
    uint32_t error_ = 0; // errno of a failed open or lock, or kErrorAlreadyExists
};
