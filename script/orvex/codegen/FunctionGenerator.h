// A checked function of a class made into a function of the JIT session's current module.
#pragma once

#include <string>
#include <vector>

#include "script/orvex/creator/CompileResult.h"
#include "script/orvex/jit/Mir.h"

class FunctionDef;
class CodeBuilder;

// "Class::member(types...)" with the return type last; ".ctor", ".dtor", ".sctor", ".sdtor" for
// the special functions.
std::string FunctionLinkName(const FunctionDef& function);
// "proto", a letter per result and argument type ("_" for none), "_s" with a hidden result.
std::string PrototypeName(MIR_type_t result, const std::vector<MIR_type_t>& args, bool hiddenResult);
// The MIR types of the function's parameters (a destructor's flag included).
std::vector<MIR_type_t> FunctionParameterTypes(const FunctionDef& function);
// A new function of the current module with parameters named a0, a1...
MIR_item_t NewMirFunction(const std::string& name, MIR_type_t result, const std::vector<MIR_type_t>& args);
// The function's MIR result: none for a string, which goes through the hidden address.
MIR_type_t FunctionResultType(const FunctionDef& function);
// The hidden result address follows the receiver.
size_t HiddenResultIndex(const FunctionDef& function);
// The prototype of a call of the function.
MIR_item_t FunctionPrototype(const FunctionDef& function);
// The item to call for the function from the current module: a forward by its link name.
MIR_item_t FunctionReference(const FunctionDef& function);
// The allocating variant of a reference class's constructor: its link name with "ccp" added, the
// constructor's parameters without the receiver, the new object as result.
MIR_item_t AllocatingConstructorReference(const FunctionDef& constructor);
MIR_item_t AllocatingConstructorPrototype(const FunctionDef& constructor);
// False with the reason in error; the function is then unusable and its module must be dropped.
bool GenerateFunction(FunctionDef& function, const std::vector<SourceToken>* tokens, std::string& error);
// What callers reach before the function's code is made: items of its link names (a reference
// class's constructor has its allocating variant's too) that return at once, never run, since
// their entries lead into the code made at the first call. In the batch, as GenerateFunction's.
bool GenerateStandIn(FunctionDef& function, std::string& error);
// A finished stand-in of that name with the function's result and parameters; null with the
// reason in error.
MIR_item_t StandInLike(const FunctionDef& function, const std::string& name, std::string& error);
