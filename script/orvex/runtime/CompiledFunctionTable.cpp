#include "script/orvex/runtime/CompiledFunctionTable.h"

#include <algorithm>
#include <iterator>
#include <map>
#include <unordered_map>
#include <vector>

#include "script/orvex/codegen/MirSession.h"
#include "script/orvex/compiler/FunctionDef.h"

namespace {

using Entries = std::multimap<uintptr_t, CompiledFunction>;

// By code start; the nodes stay where they are, so the indexes point at the same entries.
Entries& Table() {
    static Entries table;
    return table;
}

// The same entries by item: the interpreter's line hook asks at every change of function.
std::unordered_map<const MIR_item*, const CompiledFunction*>& ByItem() {
    static std::unordered_map<const MIR_item*, const CompiledFunction*> items;
    return items;
}

// The same entries by owning class: an unloaded game drops its classes' entries one class at a
// time, and a scan of the whole table for each would grow with the number of classes.
std::unordered_map<const ClassDef*, std::vector<Entries::iterator>>& ByOwner() {
    static std::unordered_map<const ClassDef*, std::vector<Entries::iterator>> owners;
    return owners;
}

// Out of the table and the item index; the owner index is the caller's.
void EraseEntry(Entries::iterator entry) {
    const auto indexed = ByItem().find(entry->second.item);
    if (indexed != ByItem().end() && indexed->second == &entry->second) ByItem().erase(indexed);
    Table().erase(entry);
}

} // namespace

void AddCompiledFunction(const CompiledFunction& entry) {
    const auto at = Table().emplace(entry.codeStart, entry);
    ByItem()[entry.item] = &at->second;
    ByOwner()[entry.owner].push_back(at);
}

void AddCompiledFunction(const GeneratedFunction& f) {
    const auto start = reinterpret_cast<uintptr_t>(f.codeStart);
    if (f.function)
        AddCompiledFunction(CompiledFunction{f.function->ownerClass, f.function, f.codeLength, start, f.item});
    else if (f.literal)
        AddCompiledFunction(CompiledFunction{f.literalOwner, nullptr, f.codeLength, start, f.item, f.literal});
}

void SetCompiledFunctionCode(const MIR_item* item, void* codeStart, size_t codeLength) {
    const CompiledFunction* found = FindCompiledFunctionOf(item);
    if (!found) return;
    CompiledFunction entry = *found;
    entry.codeStart = reinterpret_cast<uintptr_t>(codeStart);
    entry.codeLength = codeLength;
    // Filed again under its new start: out of the table and both indexes, then in as new.
    std::vector<Entries::iterator>& owned = ByOwner()[entry.owner];
    const auto at = std::find_if(owned.begin(), owned.end(), [&](Entries::iterator e) { return &e->second == found; });
    EraseEntry(*at);
    owned.erase(at);
    AddCompiledFunction(entry);
}

void RemoveCompiledFunctionsOf(const ClassDef& owner) {
    const auto found = ByOwner().find(&owner);
    if (found == ByOwner().end()) return;
    const std::vector<Entries::iterator> entries = std::move(found->second);
    ByOwner().erase(found);
    for (const Entries::iterator entry : entries) {
        MirSession::Get().DropUnwritten(entry->second.item);
        EraseEntry(entry);
    }
}

void RemoveCompiledFunction(const FunctionDef& function) {
    for (auto owner = ByOwner().begin(); owner != ByOwner().end();) {
        std::erase_if(owner->second, [&](Entries::iterator entry) {
            if (entry->second.function != &function) return false;
            MirSession::Get().DropUnwritten(entry->second.item);
            EraseEntry(entry);
            return true;
        });
        owner = owner->second.empty() ? ByOwner().erase(owner) : std::next(owner);
    }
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
