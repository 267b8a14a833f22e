// Marks of a script editor: underlined diagnostics or background marks with hover texts, and
// the icons of a line in the gutter.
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

struct LineIcons {
    int32_t line = 0;
    // Picture paths relative to the skin folder; empty for none.
    std::string first;
    std::string second;
};
