// The order of every completion list and the character classes the typing rules share.
#pragma once

#include <cstdint>
#include <vector>

#include "script/services/CompletionEntry.h"

bool IsAsciiLetter(uint32_t c);
bool IsAsciiLetterOrDigit(uint32_t c);

// Byte by byte after upper-casing, a prefix first; equal texts then by their own bytes, so that
// exact duplicates stand together.
bool CompletionOrder(const CompletionEntry& a, const CompletionEntry& b);
void SortCompletionEntries(std::vector<CompletionEntry>& entries);
