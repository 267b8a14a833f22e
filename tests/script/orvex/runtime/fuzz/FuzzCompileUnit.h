// Fuzz steps through the whole compile driver: arbitrary source (plug-in sources come from users)
// must end in a compiled unit or logged errors, never a crash, leak or escaping exception; and a
// random int program made from the input must give the same result on machine code, interpreted
// and evaluated in C++ (an abort otherwise).
#pragma once

#include <cstddef>
#include <cstdint>

void FuzzCompileUnit(const uint8_t* data, size_t size);
void FuzzDifferentialProgram(const uint8_t* data, size_t size);
