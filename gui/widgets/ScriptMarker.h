// A mark of a script editor: an underlined diagnostic or a background mark with a hover text.
#pragma once

#include <cstdint>
#include <string>

struct ScriptMarker {
    uint64_t start = 0;
    // Exclusive.
    uint64_t end = 0;
    uint32_t color = 0;
    // Non-zero: drawn as an underline; 0: as a background.
    int32_t line = 0;
    std::string message;
};
