// Readers that turn an XML attribute's text, a byte range [begin, end) of a parsed
// document, into a value.
#pragma once

#include <cstdint>

#include "platform/wxString.h"

// True only for exactly one character 'T' or 't'.
bool ReadXMLBool(const char* begin, const char* end);
// The C library's decimal conversion; 0 for a non-number, clamped to 32 bits.
int32_t ReadXMLInt(const char* begin, const char* end);
// The C library's conversion narrowed to a float; out of range gives an infinity.
float ReadXMLFloat(const char* begin, const char* end);
wxString ReadXMLString(const char* begin, const char* end);
// Backslashes read as '/', then made native.
wxString ReadXMLPath(const char* begin, const char* end);
