// Compilation on demand beside ClassDef::CompileAndLink: functions that belong to no class with
// source of their own (extension methods, generic instances kept in built-in classes).
#pragma once

#include <string>
#include <vector>

class ClassDef;
class FunctionDef;

// ClassDef::CompileAndLink for each class in order (null entries skipped), one module each, each
// class's module generated while the machine code of the one before it is written. False at the
// first class whose code could not be made (the modules not linked yet are dropped), with the
// reason in reason when given.
bool CompileAndLinkClasses(const std::vector<ClassDef*>& classes, std::string* reason = nullptr);

// Generates the functions still without code and everything their code pulls in as one module,
// links it and records the functions for stack traces. False when code could not be made (the
// module is dropped), with the reason in reason when given.
bool CompileAndLinkFunctions(const std::vector<FunctionDef*>& functions, std::string* reason = nullptr);

// Whether the class's code may wait for the first call of one of its functions: a class of a
// game's unit that runs nothing at its load (no static constructor) and that callers reach
// through its link names and method tables alone, while machine code is written on first entry.
bool CodeMadeAtFirstCall(const ClassDef& cls);

// Links stand-ins for the class's functions, allocating entries and interface entries, and
// fills its method tables with them; the first call of any of them makes the class's code, with
// what it pulls in, as ClassDef::CompileAndLink would. False with the reason when the stand-ins
// cannot be linked.
bool LinkStandIns(ClassDef& cls, std::string* reason = nullptr);
