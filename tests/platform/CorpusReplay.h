// Test helper: replays a fuzz corpus folder under tests/data through its fuzz step, so that every
// input that once mattered keeps running under the sanitizers. The number of inputs replayed.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

inline int ReplayCorpus(const char* folder, void (*step)(const uint8_t*, size_t)) {
    int inputs = 0;
    for (const auto& entry :
         std::filesystem::directory_iterator(std::filesystem::path(QEL_TEST_DATA) / folder)) {
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string input((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        SCOPED_TRACE(entry.path().filename().string());
        step(reinterpret_cast<const uint8_t*>(input.data()), input.size());
        ++inputs;
    }
    return inputs;
}
