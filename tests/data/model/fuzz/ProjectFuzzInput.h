// The inputs of the project-reader fuzzers, shared by the libFuzzer entries and the corpus
// replay test: each reads the bytes as a project file in every way the engine can.
#pragma once

#include <cstddef>
#include <cstdint>

// As an XML project file: a single-pass load, the player's two passes, clipboard text.
void FuzzXmlProjectInput(const uint8_t* data, size_t size);
// As a binary project file: in the editor, in the player (scrambled files and two passes)
// and as a savegame body over a populated project.
void FuzzBinaryProjectInput(const uint8_t* data, size_t size);
