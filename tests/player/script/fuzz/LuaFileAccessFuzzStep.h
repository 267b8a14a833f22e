// The fuzz step of scripts' file access: the replaced io read formats and the module
// searcher's name handling over one input.
#pragma once

#include <cstddef>
#include <cstdint>

// The input: a module name line, a line of read formats separated by commas (digits are
// counts), then the file content. The content is read back through io.open with each format,
// line by line and whole, loaded by loadfile and by require's searcher; the name goes to the
// searcher as it is.
void FuzzLuaFileAccessInput(const uint8_t* data, size_t size);
