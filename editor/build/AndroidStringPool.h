// AndroidStringPool: the string pool chunk of Android's compiled XML and resource tables, read
// with every offset checked and written back in UTF-16 with a new offset table, so that strings
// may change their lengths. Little-endian throughout.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct AndroidStringPool {
    size_t start = 0; // the chunk's offset in the file
    size_t end = 0;   // start plus the chunk size
    std::vector<std::string> strings; // UTF-8
};

uint16_t ReadLittle16(const std::string& data, size_t at);
uint32_t ReadLittle32(const std::string& data, size_t at);
void WriteLittle32(std::string& data, size_t at, uint32_t value);

// One pool string at the start of the bytes: UTF-8 (lengths in units and bytes, each one byte,
// or two with the high bit set) or UTF-16 (a length in units, one or two 16-bit words, ended by
// the length or a 0 unit). False when it runs past the available bytes.
bool ReadPoolString(const uint8_t* bytes, size_t available, bool utf8, std::string& text);

// The pool chunk at offset: a chunk of type 1 with a 28-byte header inside the data, without
// styles, its strings directly behind the offset table and each inside the chunk. False with the
// reason otherwise.
bool ReadStringPool(const std::string& data, size_t offset, AndroidStringPool& pool, std::string& problem);
// The pool chunk with the given strings: the old header (chunk size, strings start and the
// UTF-8 flag changed), the offsets, each string as a 16-bit length, its units and a 0 unit, and
// zeros to a multiple of 4. False when a string is too long for the short length form.
bool WriteStringPool(const std::string& data, const AndroidStringPool& pool, std::string& chunk);
