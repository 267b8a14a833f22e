// The benchmarks' reference decode: a PNG file read by libpng alone into RGBA bytes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// False when the file cannot be decoded.
bool DecodePngWithLibpng(const std::string& path, std::vector<uint8_t>& pixels);
