// The texts that one translation hands back to its caller.
#pragma once

#include <string>

struct ShaderInfoSink {
    // Messages for the user: compiler errors and diagnostics.
    std::string info;
    // The generated shader text.
    std::string debug;
    // The listing of compiled HLSL code, when the compiler library can disassemble.
    std::string disassembly;
};
