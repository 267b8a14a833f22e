// Precompiled units from outside (games and their block containers): any bytes, taken both as the
// packed unit (size field and zlib stream) and, since a fuzzer rarely gets a stream past zlib's
// checksum, directly as inflated records. Nothing may crash, read out of bounds or leak; what is
// read is printed and freed.
#pragma once

#include <cstddef>
#include <cstdint>

void FuzzPrecompiledUnit(const uint8_t* data, size_t size);
// The text form in which games and block containers carry units: "#" and Base64 of the packed
// unit, decoded and read as the game's script load reads it.
void FuzzPrecompiledText(const uint8_t* data, size_t size);
