// ExpandedObjectSet: the one editor-wide set of objects (by table and id) that the object
// trees keep expanded and the object lists keep collapsed as folders. Never cleared while the
// editor runs, so a folder stays collapsed across refills and in every list of its objects;
// the session file next to the project keeps it across sessions.
#pragma once

#include <cstdint>
#include <map>
#include <set>

#include "files/TObjectId.h"

// Table id → ids of the objects in the set. A table whose set became empty keeps its entry.
using ExpandedNodeTable = std::map<int32_t, std::set<int32_t>>;

// Main thread only.
ExpandedNodeTable& ExpandedObjectTable();
bool IsInExpandedObjectSet(const TObjectId& id);
void SetInExpandedObjectSet(const TObjectId& id, bool in);
