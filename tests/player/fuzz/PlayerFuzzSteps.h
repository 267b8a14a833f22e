// The fuzz steps of the player's start-up readers (the command line, config.ini and the
// controller mapping file gamecontrollerdb.txt) and of the developer console.
#pragma once

#include <cstddef>
#include <cstdint>

// The input as the arguments after the program's name, split at zero bytes.
void FuzzCommandLineInput(const uint8_t* data, size_t size);
// The input as a config.ini: read, every key the player uses taken, written back and read again.
void FuzzPlayerConfigInput(const uint8_t* data, size_t size);
// The input as a gamecontrollerdb.txt in a folder of its own.
void FuzzControllerMappingsInput(const uint8_t* data, size_t size);
// The input as keys and typed text for the developer console over a small running game.
void FuzzConsoleInput(const uint8_t* data, size_t size);
