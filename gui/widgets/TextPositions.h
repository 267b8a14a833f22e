// Stepping through the UTF-8 text of an editable box by characters and words. Every text is
// a NUL-terminated buffer and every position a byte offset; a byte that does not start a
// valid sequence counts as a character of one byte.
#pragma once

#include <cstddef>
#include <cstdint>

// Utf8SequenceLength (lead byte) is the platform's: 2, 3 or 4 for a valid lead, else 1.
#include "platform/wxString.h"

// Length of the character that ends at the position (1 when no lead byte fits).
size_t Utf8PrevCharLength(const char* text, size_t position);
// Bytes taken by up to count characters from start, stopping at a NUL byte.
size_t Utf8BytesForChars(const char* text, size_t start, size_t count);
// Characters whose lead byte lies in [start, start + length).
size_t Utf8CharCount(const char* text, size_t start, size_t length);

// The word delimiters: tab, line feed, space, '"', '(', ')', ',', '.', '[', ']', '{', '}'.
bool IsWordDelimiter(char c);
// Where the word before the position starts; optionally first back over spaces.
size_t WordStartBefore(const char* text, size_t position, bool skipSpaces);
// Where the word at the position ends; optionally first over spaces.
size_t WordEndAfter(const char* text, size_t position, bool skipSpaces);
