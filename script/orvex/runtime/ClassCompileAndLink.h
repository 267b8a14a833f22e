// Compilation on demand beside ClassDef::CompileAndLink: functions that belong to no class with
// source of their own (extension methods, generic instances kept in built-in classes).
#pragma once

#include <string>
#include <vector>

class FunctionDef;

// Generates the functions still without code and everything their code pulls in as one module,
// links it and records the functions for stack traces. False when code could not be made (the
// module is dropped), with the reason in reason when given.
bool CompileAndLinkFunctions(const std::vector<FunctionDef*>& functions, std::string* reason = nullptr);
