// Generated programs of about 20,000 lines, each written in Orvex and in Lua (the same functions,
// line for line where the languages allow): the compile-speed benchmarks measure their parsers
// and compilers on them.
#pragma once

#include <string>

// 1,100 static functions of 18 lines of integer arithmetic, in classes of 100. The text; lines is
// set to its number of lines.
std::string GeneratedOrvexUnit(int& lines);
std::string GeneratedLuaChunk(int& lines);

// A game's scripts: 230 classes derived from four base classes, with fields, properties, virtual
// methods, List<string> and Map<string,int> members, string building, switch, foreach and
// closures (in Lua: metatables, tables as lists and maps, if chains, ipairs and closures).
std::string GeneratedOrvexGameUnit(int& lines);
std::string GeneratedLuaGameChunk(int& lines);
