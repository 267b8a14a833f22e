// Base64 text of binary data (RFC 4648 alphabet, "=" padding, no line breaks).
#pragma once

#include <cstdint>
#include <string>

std::string Base64Encode(const void* bytes, int32_t count);
// Decodes up to the first "=" or the first character outside the alphabet; never fails.
std::string Base64Decode(const std::string& text);
