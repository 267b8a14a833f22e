// One fuzz input for the editor's commands to a debug session: the first byte chooses whether
// the rest is taken by the per-frame poll (even) or by a Lua stop's command loop (odd); the rest
// comes from a loopback peer standing in for the editor. EXIT returns instead of ending the
// process, and the link is dropped once the peer is done, which ends a stop left waiting.
#pragma once

#include <cstddef>
#include <cstdint>

void FuzzDebuggerSessionInput(const uint8_t* data, size_t size);
