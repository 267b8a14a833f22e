/*
 * Keeps object ids in a table that is created on first use and never freed, so it stays usable
 * until the process ends.
 */
#include "editor/controls/ExpandedObjectSet.h"

ExpandedNodeTable& ExpandedObjectTable() {
    static ExpandedNodeTable* table = new ExpandedNodeTable;
    return *table;
}

bool IsInExpandedObjectSet(const TObjectId& id) {
    // Using find instead of [] keeps a mere question from adding an entry.
    const auto table = ExpandedObjectTable().find(id.table);
    return table != ExpandedObjectTable().end() && table->second.count(id.id) != 0;
}

void SetInExpandedObjectSet(const TObjectId& id, bool in) {
    std::set<int32_t>& table = ExpandedObjectTable()[id.table];
    if (in)
        table.insert(id.id);
    else
        table.erase(id.id);
}
