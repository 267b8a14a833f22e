// Constructor arguments made from arbitrary JSON (plug-in and component configurations come from
// users) against constructors of several signatures: nothing may crash, leak or assert.
#pragma once

#include <cstddef>
#include <cstdint>

void FuzzJsonArguments(const uint8_t* data, size_t size);
