// The icons of one line in a script editor's gutter.
#pragma once

#include <cstdint>
#include <string>

struct LineIcons {
    int32_t line = 0;
    // Picture paths relative to the skin folder; empty for none.
    std::string first;
    std::string second;
};
