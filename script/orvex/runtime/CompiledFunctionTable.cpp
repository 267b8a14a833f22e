#include "script/orvex/runtime/CompiledFunctionTable.h"

#include <algorithm>

#include "script/orvex/codegen/MirSession.h"
#include "script/orvex/compiler/FunctionDef.h"

namespace {

std::vector<CompiledFunction>& Table() {
    static std::vector<CompiledFunction> table;
    return table;
}

} // namespace

void AddCompiledFunction(const CompiledFunction& entry) {
    auto& table = Table();
    auto at =
        std::upper_bound(table.begin(), table.end(), entry.codeStart,
                         [](uintptr_t start, const CompiledFunction& e) { return start < e.codeStart; });
    table.insert(at, entry);
}

void AddCompiledFunction(const GeneratedFunction& f) {
    const auto start = reinterpret_cast<uintptr_t>(f.codeStart);
    if (f.function)
        AddCompiledFunction(CompiledFunction{f.function->ownerClass, f.function, f.codeLength, start, f.item});
    else if (f.literal)
        AddCompiledFunction(CompiledFunction{f.literalOwner, nullptr, f.codeLength, start, f.item, f.literal});
}

void RemoveCompiledFunctionsOf(const ClassDef& owner) {
    auto& table = Table();
    table.erase(std::remove_if(table.begin(), table.end(),
                               [&](const CompiledFunction& e) { return e.owner == &owner; }),
                table.end());
}

void RemoveCompiledFunction(const FunctionDef& function) {
    auto& table = Table();
    table.erase(std::remove_if(table.begin(), table.end(),
                               [&](const CompiledFunction& e) { return e.function == &function; }),
                table.end());
}

const CompiledFunction* FindCompiledFunctionAt(uintptr_t address) {
    const auto& table = Table();
    auto after = std::upper_bound(table.begin(), table.end(), address,
                                  [](uintptr_t a, const CompiledFunction& e) { return a < e.codeStart; });
    if (after == table.begin()) return nullptr;
    const CompiledFunction& entry = *(after - 1);
    if (entry.codeStart == 0 || address <= entry.codeStart || address >= entry.codeStart + entry.codeLength)
        return nullptr;
    return &entry;
}

const CompiledFunction* FindCompiledFunctionOf(const MIR_item* item) {
    for (const CompiledFunction& entry : Table())
        if (entry.item == item) return &entry;
    return nullptr;
}
