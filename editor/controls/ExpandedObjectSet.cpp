#include "editor/controls/ExpandedObjectSet.h"

#include <unordered_map>
#include <unordered_set>

namespace {

std::unordered_map<int32_t, std::unordered_set<int32_t>>& ExpandedObjects() {
    static std::unordered_map<int32_t, std::unordered_set<int32_t>> objects;
    return objects;
}

} // namespace

bool IsInExpandedObjectSet(const TObjectId& id) {
    const auto table = ExpandedObjects().find(id.table);
    return table != ExpandedObjects().end() && table->second.count(id.id) != 0;
}

void SetInExpandedObjectSet(const TObjectId& id, bool in) {
    std::unordered_set<int32_t>& table = ExpandedObjects()[id.table];
    if (in)
        table.insert(id.id);
    else
        table.erase(id.id);
}
