// Feeds fuzz input through the shader container readers and a constant buffer loaded from it.
#pragma once

#include <cstddef>
#include <cstdint>

void FuzzShaderBinaryInput(const uint8_t* data, size_t size);
