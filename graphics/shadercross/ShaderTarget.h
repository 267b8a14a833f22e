// The output targets of the shader cross-compiler; the values travel between callers.
#pragma once

#include <cstdint>

enum ShaderTarget : int32_t {
    SHADER_TARGET_GLSL_ES = 0,
    SHADER_TARGET_HLSL3 = 1,
    SHADER_TARGET_HLSL4 = 2,
    SHADER_TARGET_PSSL = 3,
    SHADER_TARGET_METAL = 4,
    SHADER_TARGET_VULKAN_GLSL = 5,
    SHADER_TARGET_PSSL2 = 6,
};
