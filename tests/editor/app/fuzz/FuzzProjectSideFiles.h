// One fuzz input for the files kept beside a project and read on every project load, the
// session of expanded tree nodes and the script breakpoints: any bytes as either file.
#pragma once

#include <cstddef>
#include <cstdint>

void FuzzProjectSideFiles(const uint8_t* data, size_t size);
