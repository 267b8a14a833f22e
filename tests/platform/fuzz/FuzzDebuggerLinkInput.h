// One fuzz input for what the editor sends over the debugger link: the first byte chooses
// whether the rest is read as raw messages (0), as the answer to a network "OPEN" (1) or as the
// answer to a network "READ" (2); the rest comes from a loopback peer standing in for the editor.
#pragma once

#include <cstddef>
#include <cstdint>

void FuzzDebuggerLinkInput(const uint8_t* data, size_t size);
