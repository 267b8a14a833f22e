// Fuzz step of the editor's XML readers, shared by the fuzz target and its corpus replay.
#pragma once

#include <cstddef>
#include <cstdint>

void FuzzEditorXmlReaders(const uint8_t* data, size_t size);
