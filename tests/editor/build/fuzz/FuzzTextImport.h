// Fuzz step of the text import: the first byte picks the reader (PO or CSV) and what it may
// write, the rest is the translation file.
#pragma once

#include <cstddef>
#include <cstdint>

void FuzzTextImport(const uint8_t* data, size_t size);
