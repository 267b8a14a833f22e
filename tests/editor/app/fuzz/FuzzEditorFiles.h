// One fuzz input for the editor's own files: a language file, an image-list file and the stored
// workspace layouts, with the menu shortcuts the language texts carry; the input's parts are
// separated by zero bytes, in that order.
#pragma once

#include <cstddef>
#include <cstdint>

void FuzzEditorFiles(const uint8_t* data, size_t size);
