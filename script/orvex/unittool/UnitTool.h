// The unit tool's command: "orvexunit [-b | -p] [-o <unit file>] <source file>" parses and checks the source
// and writes "#" and the Base64 text of its precompiled unit to the unit file (standard output
// without -o). Syntax and check errors go to the error stream with their lines; nothing is
// written then. The unit file is written beside and renamed into place. A game's unit is parsed
// only, since the built-in library it names is the game's: -b for an action part's body (a
// statement list), -p for classes; it is written with its token table, as the editor stores it.
#pragma once

#include <ostream>

// The process exit code: 0 written, 1 errors in the source, 2 a wrong command line or a file that
// cannot be read or written.
int RunUnitTool(int argc, const char* const* argv, std::ostream& out, std::ostream& errors);
