// Fuzz step of the model texture filter, shared by the libFuzzer target and its replay test.
#pragma once

#include <cstddef>
#include <cstdint>

// The input is a list of texture names separated by NUL bytes. Aborts when a kept reference
// leaves the project folder or when the list's command text does not give the kept
// references back in Lua.
void FuzzTextureReferences(const uint8_t* data, size_t size);
