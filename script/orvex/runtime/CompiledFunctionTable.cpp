#include "script/orvex/runtime/CompiledFunctionTable.h"

#include <algorithm>
#include <unordered_map>

#include "script/orvex/codegen/MirSession.h"
#include "script/orvex/compiler/FunctionDef.h"

namespace {

std::vector<CompiledFunction>& Table() {
    static std::vector<CompiledFunction> table;
    return table;
}

// The same entries by item: the interpreter's line hook asks at every change of function.
std::unordered_map<const MIR_item*, CompiledFunction>& ByItem() {
    static std::unordered_map<const MIR_item*, CompiledFunction> items;
    return items;
}

template <class Drop> void RemoveWhere(Drop drop) {
    auto& table = Table();
    for (const CompiledFunction& e : table)
        if (drop(e)) ByItem().erase(e.item);
    table.erase(std::remove_if(table.begin(), table.end(), drop), table.end());
}

} // namespace

void AddCompiledFunction(const CompiledFunction& entry) {
    auto& table = Table();
    auto at =
        std::upper_bound(table.begin(), table.end(), entry.codeStart,
                         [](uintptr_t start, const CompiledFunction& e) { return start < e.codeStart; });
    table.insert(at, entry);
    ByItem()[entry.item] = entry;
}

void AddCompiledFunction(const GeneratedFunction& f) {
    const auto start = reinterpret_cast<uintptr_t>(f.codeStart);
    if (f.function)
        AddCompiledFunction(CompiledFunction{f.function->ownerClass, f.function, f.codeLength, start, f.item});
    else if (f.literal)
        AddCompiledFunction(CompiledFunction{f.literalOwner, nullptr, f.codeLength, start, f.item, f.literal});
}

void RemoveCompiledFunctionsOf(const ClassDef& owner) {
    RemoveWhere([&](const CompiledFunction& e) { return e.owner == &owner; });
}

void RemoveCompiledFunction(const FunctionDef& function) {
    RemoveWhere([&](const CompiledFunction& e) { return e.function == &function; });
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
    const auto found = ByItem().find(item);
    return found == ByItem().end() ? nullptr : &found->second;
}
