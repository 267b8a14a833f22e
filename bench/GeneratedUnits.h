// One program of plain functions, about 20,000 lines, written in Orvex (1,100 static functions of
// 18 lines in classes of 100) and in Lua (the same functions, line for line): the compile-speed
// benchmarks measure their parsers and compilers on it.
#pragma once

#include <string>

// The text; lines is set to its number of lines.
std::string GeneratedOrvexUnit(int& lines);
std::string GeneratedLuaChunk(int& lines);
