// Which skeleton wrapper reads a skeleton text: 3.8 when the text names that version anywhere,
// 4.x when it begins with the "skeleton" key or its JSON root has one.
#pragma once

#include <cstddef>
#include <memory>

#include "graphics/bones/BonesSystem.h"

// A new, empty system for the text, or null when the text is no skeleton file.
std::unique_ptr<BonesSystem> CreateBonesSystem(const char* text, size_t length);
