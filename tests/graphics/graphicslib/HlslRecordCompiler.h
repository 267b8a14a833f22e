// Turns a container of HLSL texts (tests/graphics/shadercross/HlslTexts) into a shader
// container of one Direct3D target, compiled by the system's d3dcompiler_47.dll.
#pragma once

#include <string>

// target is "hlsl3" or "hlsl4". False with the compiler's first error line when the
// container lacks the target or a stage does not compile.
bool CompileHlslContainer(const std::string& texts, const std::string& target, std::string& container,
                          std::string& error);

// The "hlsl4" HLSL texts of both stages as the Linux cross-compiler wrote them. False when the
// container is malformed or lacks a stage.
struct Hlsl4Texts {
    std::string pixel, vertex;
};
bool ReadHlsl4Texts(const std::string& texts, Hlsl4Texts& program);
