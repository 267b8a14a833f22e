// One fuzz input for the text forms that name project objects: as a reference or path, as the
// link steps after an object, and the path text of what it reached.
#pragma once

#include <cstddef>
#include <cstdint>

void FuzzObjectPathInput(const uint8_t* data, size_t size);
