// The 64-bit one-at-a-time hash; bytes enter as signed values.
#include "graphics/NameHash.h"

uint64_t NameHash64(std::string_view name) {
    uint64_t h = 0;
    for (char c : name) {
        h = (h + uint64_t(int64_t(static_cast<signed char>(c)))) * 1025;
        h ^= h >> 6;
    }
    h *= 9;
    h ^= h >> 11;
    return h * 32769;
}
