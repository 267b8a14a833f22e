// A measure of how deeply an Orvex token list nests, taken before parsing: the parser, the tree
// creator and the checks recurse once per level, so a hostile script could overflow the stack.
#pragma once

#include "script/grammar/TTokenStream.h"

// Above this the analysis refuses the script with kOrvexNestingTooDeep. The parser's frames per
// bracket level are large, so the limit is lower than the Lua service's.
inline constexpr int kOrvexNestingLimit = 400;
inline constexpr char kOrvexNestingTooDeep[] = "nesting too deep";

// The greatest depth of brackets and blocks plus the run of operators inside one expression at
// that level (binary operators and member access build left-deep trees, prefix operators
// recurse).
int OrvexNestingDepth(const TTokenStream::TokenList& tokens);
