// The memory block of TMemoryFile; loading by game path is in GameFileAccess.cpp.
#include "files/TMemoryFile.h"

#include <new>

#include "platform/MessageLog.h"

uint8_t* TMemoryFile::GetData() {
    if (!data_) {
        QEL_LOG(LOG_ERROR, u"Accessing buffer of memory file but buffer does not exist");
        return nullptr;
    }
    return data_.get();
}

bool TMemoryFile::Reserve(int32_t n) {
    if (n < 0) return false;
    if (data_ && capacity_ >= n) {
        length_ = n;
        return true;
    }
    Free();
    data_.reset(new (std::nothrow) uint8_t[size_t(n) + 1]);
    if (!data_) return false;
    capacity_ = length_ = n;
    return true;
}

void TMemoryFile::Free() {
    data_.reset();
    capacity_ = length_ = 0;
}
