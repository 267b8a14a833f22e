// One fuzz input for the object zip reader: any bytes as a zip, unpacked into a fresh folder.
#pragma once

#include <cstddef>
#include <cstdint>

void FuzzObjectZipInput(const uint8_t* data, size_t size);
