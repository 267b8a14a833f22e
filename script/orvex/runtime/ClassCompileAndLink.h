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
