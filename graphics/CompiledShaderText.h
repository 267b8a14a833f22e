// The compiled shader text: "QSCBIN" and the Base64 of a little-endian 32-bit length and
// the zlib stream of a shader container.
#pragma once

#include <string>

// The container inside, or empty when the text is not compiled shader text (plain GLSL, for
// instance) or cannot be decoded.
std::string DecodeCompiledShaderText(const std::string& text);
// The compiled text of a container, or empty when zlib fails.
std::string EncodeCompiledShaderText(const std::string& container);
