// The type-token table, guarded so that parses on several threads do not corrupt it.
#include "script/orvex/creator/TypeTokenTable.h"

#include <mutex>
#include <unordered_map>

namespace {
std::mutex tableLock;
std::unordered_map<int32_t, bpType>& Table() {
    static std::unordered_map<int32_t, bpType> table;
    return table;
}
} // namespace

void TypeTokenTable::Clear() {
    std::lock_guard<std::mutex> lock(tableLock);
    Table().clear();
}

void TypeTokenTable::Record(int32_t tokenIndex, const bpType& type) {
    std::lock_guard<std::mutex> lock(tableLock);
    Table()[tokenIndex] = type;
}

std::vector<std::pair<int32_t, TypeKind>> TypeTokenTable::Kinds() {
    std::lock_guard<std::mutex> lock(tableLock);
    std::vector<std::pair<int32_t, TypeKind>> kinds;
    kinds.reserve(Table().size());
    for (const auto& [token, type] : Table()) kinds.emplace_back(token, type.kind);
    return kinds;
}

std::optional<bpType> TypeTokenTable::Find(int32_t tokenIndex) {
    std::lock_guard<std::mutex> lock(tableLock);
    auto it = Table().find(tokenIndex);
    if (it == Table().end()) return std::nullopt;
    return it->second;
}
