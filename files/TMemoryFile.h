// TMemoryFile: a whole game file or container member read into memory.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/wxString.h"

class TMemoryFile {
public:
    TMemoryFile() = default;
    TMemoryFile(const TMemoryFile&) = delete;
    TMemoryFile& operator=(const TMemoryFile&) = delete;

    // Reads a game file by its game path, from the running game's containers or from disk;
    // false unless every byte of it arrived.
    static bool Load(TMemoryFile& memoryFile, const wxString& path);

    // Null (and an error line in the log) when nothing is held.
    uint8_t* GetData();
    int32_t GetLength() const { return length_; }
    // Makes room for n bytes and sets the length to n; a large enough buffer is reused.
    bool Reserve(int32_t n);
    void Free();

private:
    std::unique_ptr<uint8_t[]> data_;
    int32_t capacity_ = 0;
    int32_t length_ = 0;
};
