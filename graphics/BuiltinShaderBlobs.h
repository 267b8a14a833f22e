// The built-in shader containers, generated into the program at build time from the GLSL
// sources in graphics/shaders.
#pragma once

#include <cstdint>
#include <string>

struct BuiltinShaderBlob {
    const char* name;
    const unsigned char* data;
    int32_t uncompressedLength;
    int32_t compressedLength;
};

extern const BuiltinShaderBlob kBuiltinShaderBlobs[];
extern const int32_t kBuiltinShaderBlobCount;

// Inflates the container of that name ("textured.bin"); false for an unknown name.
bool LoadBuiltinShaderBlob(const std::string& name, std::string& container);
