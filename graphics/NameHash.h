// The one-at-a-time hash of UTF-8 names in 64-bit arithmetic, as the sprite cache and the
// shader location caches pick their buckets, and the key functor for THashMap.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

uint64_t NameHash64(std::string_view name);

// The low 32 bits pick the same bucket as the full hash for the power-of-two bucket counts
// these maps use.
struct NameKeyHash {
    uint32_t operator()(const std::string& key) const { return uint32_t(NameHash64(key)); }
};
