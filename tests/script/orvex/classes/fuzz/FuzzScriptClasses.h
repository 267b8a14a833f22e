// One input of the script classes' fuzzers: a JSON text parsed and read, and a regular
// expression (the first line) compiled and run over the rest as subject by every walk.
#pragma once

#include <cstddef>
#include <cstdint>

void FuzzJsonParse(const uint8_t* data, size_t size);
void FuzzRegex(const uint8_t* data, size_t size);
