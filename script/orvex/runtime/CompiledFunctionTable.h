// The compiled script functions by code address, for stack traces: which function a return
// address on the machine stack lies in, and which function an interpreter item runs.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

struct MIR_item;
class ClassDef;
class FunctionDef;
class FunctionNode;

struct CompiledFunction {
    const ClassDef* owner = nullptr;
    const FunctionDef* function = nullptr;
    size_t codeLength = 0;
    uintptr_t codeStart = 0; // 0 when the function has no machine code (interpreted)
    const MIR_item* item = nullptr;
    const FunctionNode* literal = nullptr; // the function literal the item runs (function null)
};

// The entry of a function or literal the compiler linked.
struct GeneratedFunction;
void AddCompiledFunction(const GeneratedFunction& linked);

// Kept sorted by code start.
void AddCompiledFunction(const CompiledFunction& entry);
// The code range of an entry's item, written after it was added (at its first call); nothing
// when the entry is gone (its unit was unloaded meanwhile).
void SetCompiledFunctionCode(const MIR_item* item, void* codeStart, size_t codeLength);
// Drops the entries of the class's functions (its unit is unloaded), and the instructions of
// their code if it was never written.
void RemoveCompiledFunctionsOf(const ClassDef& owner);
// Drops the entry of one function (a template method instance of an unloaded unit).
void RemoveCompiledFunction(const FunctionDef& function);
// The function whose code holds the address strictly after its first byte; null when none.
const CompiledFunction* FindCompiledFunctionAt(uintptr_t address);
const CompiledFunction* FindCompiledFunctionOf(const MIR_item* item);
