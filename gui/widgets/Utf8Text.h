// Byte-level helpers for the UTF-8 texts the widgets keep.
#pragma once

#include <cstddef>
#include <string_view>

// Bytes of the sequence starting at pos (1 for a stray continuation or a cut sequence).
size_t Utf8SequenceLength(std::string_view text, size_t pos);
// The longest prefix of at most maxBytes bytes that does not split a sequence.
size_t Utf8PrefixLength(std::string_view text, size_t maxBytes);
