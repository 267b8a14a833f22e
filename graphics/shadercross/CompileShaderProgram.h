// The editor's shader compilation: both GLSL stages checked and linked by glslang, then
// translated for every player back end and packed as compiled shader text.
#pragma once

#include <string>
#include <vector>

struct ShaderCompilation {
    // The compiled text on success, else the error message.
    std::string result;
    // The generated GLSL of the fragment stage, or the cross-compiler's listing when a
    // translation failed; empty when the fragment source did not parse.
    std::string output;
    bool ok = false;
    // The instruction listings of the two stages (HTML); empty without a Direct3D compiler.
    std::string pixelReport;
    std::string vertexReport;
    // The names of the targets whose entries were written ("glsl", "hlsl3", "hlsl4", "pssl",
    // "pssl2"), in container order.
    std::vector<std::string> targets;
};

// Sources with "#include" are refused. The caller's thread must be the one that uses glslang.
ShaderCompilation CompileShaderProgram(const std::string& fragmentSource, const std::string& vertexSource);
