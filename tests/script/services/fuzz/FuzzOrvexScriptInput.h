// One fuzz input for the Orvex analysis: arbitrary bytes as a script and as an action-part body,
// through the language service's Analyse (the compiler's front end), hover at spread
// positions, and completion and call signatures at every position in a script editor. Shared by the libFuzzer target and the corpus replay test.
#pragma once

#include <cstddef>
#include <cstdint>

void FuzzOrvexScriptInput(const uint8_t* data, size_t size);
