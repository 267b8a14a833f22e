// Turns a container of HLSL texts (tests/graphics/shadercross/HlslTexts) into a shader
// container of one Direct3D target, compiled by the system's d3dcompiler_47.dll.
#pragma once

#include <string>

#include "graphics/graphicslib/subsystemDX11/DX11DeviceState.h"

// target is "hlsl3" or "hlsl4". False with the compiler's first error line when the
// container lacks the target or a stage does not compile.
bool CompileHlslContainer(const std::string& texts, const std::string& target, std::string& container,
                          std::string& error);

// The "hlsl4" texts of both stages with their layouts, as the run-time front end hands them
// to the Direct3D 11 back end. False when the container is malformed or lacks a stage.
bool ReadHlsl4Texts(const std::string& texts, HlslProgramText& program);
