// DebugPayloadFields: the readers of the debugger link's record fields, "%d;" integers, "%f;"
// reals and "%d;%s;" counted strings, each from a running read position. A field whose ";"
// is missing is absent: the reader returns false and leaves the position and the output alone.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// The text up to the next ";" as a decimal integer (0 when it holds none).
bool ReadIntField(std::string_view text, size_t& position, int64_t& value);
bool ReadIntField(std::string_view text, size_t& position, int32_t& value);
// The text up to the next ";" as a number; false also when it holds none or one out of range.
bool ReadRealField(std::string_view text, size_t& position, double& value);
// A byte count, ";", that many bytes (fewer when the text ends first), then one byte skipped;
// a negative count is an absent field.
bool ReadStringField(std::string_view text, size_t& position, std::string& value);
// The same as a view into text.
bool ReadStringField(std::string_view text, size_t& position, std::string_view& value);
