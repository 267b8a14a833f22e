// One fuzz input for the Lua analysis: arbitrary bytes as a script, through the lexer, parser,
// scope builder, resolution, the project-index scan, the string-literal listing and the
// language service's Analyse and hover in a script editor. Shared by the libFuzzer target and the
// corpus replay test; seed it with the Lua files under /usr/share/lua as well.
#pragma once

#include <cstddef>
#include <cstdint>

void FuzzLuaScriptInput(const uint8_t* data, size_t size);
