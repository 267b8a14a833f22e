// Names of classes the compiler makes itself ("Class%x", "FunctionNode%x", ...). The number
// comes from one process-wide counter, so that a name is never handed out twice, as a reused
// address would be.
#pragma once

#include <string>

// The prefix followed by the next number in lower-case hexadecimal.
std::string GeneratedName(const char* prefix);
