// Test helper: compiled shader texts for shader components.
#pragma once

#include <string>

#include "graphics/CompiledShaderText.h"

// A compiled shader text whose hlsl4 programs declare the pixel uniforms given as layout.
inline std::string CompiledShader(const std::string& pixelConstants) {
    const auto entry = [](const std::string& stage, const std::string& layout) {
        return "hlsl4;" + stage + ";" + std::to_string(layout.size()) + ";" + layout + "4;code";
    };
    const std::string container = "QSBIN\n" + entry("vs", "position;2;4;POSITION;") + entry("ps", pixelConstants);
    return EncodeCompiledShaderText(container);
}
