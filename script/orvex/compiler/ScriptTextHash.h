// The hash of a text that names in the symbol table and script strings share.
#pragma once

#include <cstdint>
#include <string_view>

// One-at-a-time over the bytes up to the first zero byte, each byte taken as a signed value, with a
// 64-bit accumulator and its final mix; the result's low 32 bits are the script string hash.
uint64_t ScriptTextHash(std::string_view text);
