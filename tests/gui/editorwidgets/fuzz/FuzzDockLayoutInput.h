// The fuzz step of the docking layout reader, also replayed over its corpus by the tests.
#pragma once

#include <cstddef>
#include <cstdint>

void FuzzDockLayoutInput(const uint8_t* data, size_t size);
