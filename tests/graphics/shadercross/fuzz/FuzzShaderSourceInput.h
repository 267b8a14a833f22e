// One fuzz input for the shader cross-compiler: GLSL source parsed and linked by glslang, then
// translated to the text of every target. Bytes before a zero byte are the vertex stage and
// those after it the fragment stage; without one the input is the fragment stage.
#pragma once

#include <cstddef>
#include <cstdint>

void FuzzShaderSourceInput(const uint8_t* data, size_t size);
