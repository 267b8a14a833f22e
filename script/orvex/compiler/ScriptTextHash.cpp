#include "script/orvex/compiler/ScriptTextHash.h"

uint64_t ScriptTextHash(std::string_view text) {
    uint64_t h = 0;
    for (char c : text) {
        if (c == 0) break;
        h = (h + static_cast<uint64_t>(static_cast<int64_t>(static_cast<signed char>(c)))) * 1025;
        h ^= h >> 6;
    }
    h *= 9;
    h ^= h >> 11;
    return h * 32769;
}
