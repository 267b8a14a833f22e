// One fuzz input for what a player sends to the editor's debugger server: the bytes go over a
// loopback socket to the real server, which serves a small project (with a symbolic link out
// of it) and whose session pump takes the other messages; a last EXIS request tells when all
// of it was handled.
#pragma once

#include <cstddef>
#include <cstdint>

void FuzzDebugServerInput(const uint8_t* data, size_t size);
