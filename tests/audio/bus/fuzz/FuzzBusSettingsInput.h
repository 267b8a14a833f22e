// One fuzz input for the settings text of audio buses and mixers: built as a bus and as a
// mixer, and a bus written back and read again.
#pragma once

#include <cstddef>
#include <cstdint>

void FuzzBusSettingsInput(const uint8_t* data, size_t size);
