// MD5 (RFC 1321) as 32 lower-case hexadecimal characters.
#pragma once

#include <cstdint>
#include <string>

std::string Md5Hex(const void* bytes, uint32_t count);
