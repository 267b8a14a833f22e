// Runtime failures of script code: each logs its line and the script stack trace (while the log
// level is not negative) and leaves the script call through the innermost guard.
#pragma once

#include <string>

[[noreturn]] void ScriptFail(const char* message); // logs "fail: <message>"
extern "C" [[noreturn]] void nullcheck_fail();
extern "C" [[noreturn]] void rangecheck_fail();
// Integer division or remainder by zero.
extern "C" [[noreturn]] void divisioncheck_fail();
// Machine code entering the named function past the call depth limit; the interpreter's own
// failure at that depth has the same text.
extern "C" [[noreturn]] void calldepth_fail(const char* function);

// The script calls on the stack: in machine code outermost first, one "Class::Name+0x<offset>
// line -1+0" line each; interpreted, innermost first, " Class::Name(params):<line>" each.
std::string GetScriptStackTrace();
// A function as the interpreted trace names it: "Class::Name(params)", with ".ctor", ".dtor",
// ".sctor" or ".sdtor" for the special ones.
class ClassDef;
class FunctionDef;
std::string ScriptFunctionName(const ClassDef* owner, const FunctionDef& function);

// Enters the failure routines into the JIT session's runtime imports.
void RegisterFailureImports();
