// A measure of how deeply a Lua token list nests, taken before parsing: the parser, the scope
// builder and the resolution walk recurse once per level, so a hostile script could overflow
// the stack.
#pragma once

#include "script/grammar/TTokenStream.h"

// Above this the analyses refuse the script with kLuaNestingTooDeep.
inline constexpr int kLuaNestingLimit = 1000;
inline constexpr char kLuaNestingTooDeep[] = "nesting too deep";

// The greatest depth of brackets and blocks plus the run of operators that recurse (unary
// operators, concatenation, power) inside one expression.
int LuaNestingDepth(const TTokenStream::TokenList& tokens);
