// Test helper for fuzz steps of readers that take a file: the input written to a path of the
// process's own (the process id in its name, so that parallel fuzzers do not share it).
#pragma once

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

inline std::string FuzzInputPath(const char* name) {
    return "/tmp/qel-fuzz-" + std::to_string(getpid()) + "-" + name;
}

// False when the file cannot be written.
inline bool WriteFuzzInput(const std::string& path, const uint8_t* data, size_t size) {
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    const bool written = std::fwrite(data, 1, size, file) == size;
    return std::fclose(file) == 0 && written;
}
