#include "script/orvex/runtime/CompiledFunctionTable.h"

#include <iterator>
#include <map>
#include <unordered_map>

#include "script/orvex/codegen/MirSession.h"
#include "script/orvex/compiler/FunctionDef.h"

namespace {

// By code start; the nodes stay where they are, so both indexes point at the same entries.
std::multimap<uintptr_t, CompiledFunction>& Table() {
    static std::multimap<uintptr_t, CompiledFunction> table;
    return table;
}

// The same entries by item: the interpreter's line hook asks at every change of function.
std::unordered_map<const MIR_item*, const CompiledFunction*>& ByItem() {
    static std::unordered_map<const MIR_item*, const CompiledFunction*> items;
    return items;
}

template <class Drop> void RemoveWhere(Drop drop) {
    auto& table = Table();
    for (auto it = table.begin(); it != table.end();) {
        if (!drop(it->second)) {
            ++it;
            continue;
        }
        const auto indexed = ByItem().find(it->second.item);
        if (indexed != ByItem().end() && indexed->second == &it->second) ByItem().erase(indexed);
        it = table.erase(it);
    }
}

} // namespace

void AddCompiledFunction(const CompiledFunction& entry) {
    const auto at = Table().emplace(entry.codeStart, entry);
    ByItem()[entry.item] = &at->second;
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
    const auto after = table.upper_bound(address);
    if (after == table.begin()) return nullptr;
    const CompiledFunction& entry = std::prev(after)->second;
    if (entry.codeStart == 0 || address <= entry.codeStart || address >= entry.codeStart + entry.codeLength)
        return nullptr;
    return &entry;
}

const CompiledFunction* FindCompiledFunctionOf(const MIR_item* item) {
    const auto found = ByItem().find(item);
    return found == ByItem().end() ? nullptr : found->second;
}
