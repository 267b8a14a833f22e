// The counter behind generated class names.
#include "script/orvex/compiler/GeneratedNames.h"

#include <atomic>
#include <cstdint>
#include <cstdio>

std::string GeneratedName(const char* prefix) {
    static std::atomic<uint32_t> counter{0};
    char number[16];
    std::snprintf(number, sizeof number, "%x", counter.fetch_add(1, std::memory_order_relaxed) + 1);
    return std::string(prefix) + number;
}
