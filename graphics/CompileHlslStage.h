// One stage of HLSL text compiled by the Direct3D shader compiler into its shader
// container entry; shared by the cross-compiler and the Direct3D 11 run-time shaders.
#pragma once

#include <string>

#include "graphics/D3DCompilerLibrary.h"

struct HlslStageCode {
    // The "hlsl3" or "hlsl4" entry with the code and a closing line feed; empty on failure.
    std::string entry;
    // The compiler's messages (errors and warnings) as it wrote them.
    std::string messages;
    // The compiled code's instruction listing, when the compiler has a disassembler.
    std::string listing;
};

// Profile ps_ or vs_ with 4_0 or 3_0, entry "main", source name "shader(tmp)", flags 0x8800
// (optimisation level 3, strictness). compiler.compile must be set.
HlslStageCode CompileHlslStage(const D3DCompilerEntries& compiler, const std::string& source, bool fragment,
                               bool shaderModel4, const std::string& layout);
