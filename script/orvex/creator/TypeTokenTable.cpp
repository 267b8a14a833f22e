// The type-token table, guarded so that parses on several threads do not corrupt it. Token
// indices are dense from 0, and the tree creator records thousands of them per unit: the
// entries sit in one vector, found through a vector indexed by the token (index + 1, so that
// the -1 of a token that error recovery made up has a place too), not through a node per entry.
#include "script/orvex/creator/TypeTokenTable.h"

#include <mutex>
#include <utility>

namespace {

struct Table {
    std::vector<std::pair<int32_t, bpType>> entries;
    std::vector<uint32_t> slots; // token index + 1 → entry + 1; 0 for none

    std::pair<int32_t, bpType>* Find(int32_t token) {
        if (token < -1) { // no parse gives such an index
            for (auto& entry : entries)
                if (entry.first == token) return &entry;
            return nullptr;
        }
        const size_t at = static_cast<size_t>(token) + 1;
        return at < slots.size() && slots[at] ? &entries[slots[at] - 1] : nullptr;
    }

    void Record(int32_t token, bpType&& type) {
        if (auto* entry = Find(token)) {
            entry->second = std::move(type);
            return;
        }
        entries.emplace_back(token, std::move(type));
        if (token < -1) return;
        const size_t at = static_cast<size_t>(token) + 1;
        if (at >= slots.size()) slots.resize(at + 1);
        slots[at] = static_cast<uint32_t>(entries.size());
    }
};

std::mutex tableLock;
Table& TheTable() {
    static Table table;
    return table;
}

} // namespace

void TypeTokenTable::Clear() {
    std::lock_guard<std::mutex> lock(tableLock);
    TheTable().entries.clear();
    TheTable().slots.clear();
}

void TypeTokenTable::RecordAll(std::vector<std::pair<int32_t, bpType>>& entries) {
    {
        std::lock_guard<std::mutex> lock(tableLock);
        for (auto& [token, type] : entries)
            TheTable().Record(token, std::move(type));
    }
    entries.clear();
}

std::vector<std::pair<int32_t, TypeKind>> TypeTokenTable::Kinds() {
    std::lock_guard<std::mutex> lock(tableLock);
    std::vector<std::pair<int32_t, TypeKind>> kinds;
    kinds.reserve(TheTable().entries.size());
    for (const auto& [token, type] : TheTable().entries) kinds.emplace_back(token, type.kind);
    return kinds;
}

std::optional<bpType> TypeTokenTable::Find(int32_t tokenIndex) {
    std::lock_guard<std::mutex> lock(tableLock);
    if (const auto* entry = TheTable().Find(tokenIndex)) return entry->second;
    return std::nullopt;
}
