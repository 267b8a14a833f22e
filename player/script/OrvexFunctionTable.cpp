/*
 * Maps ids to script functions and owns one reference per entry. Entries leave the map before
 * their reference is released, so script code run by a release sees the table without them.
 */
#include "player/script/OrvexFunctionTable.h"

#include "script/orvex/compiler/ScriptObjectRefs.h"

void OrvexFunctionTable::Set(int64_t id, void* function) {
    if (auto entry = functions.find(id); entry != functions.end()) {
        void* const previous = entry->second;
        functions.erase(entry);
        ReleaseScriptObject(previous);
    }
    // Checked after the removal, so a null function still drops the old entry.
    if (!function) return;
    RetainScriptObject(function);
    functions.emplace(id, function);
}

// The extra reference keeps the function alive even if the entry is replaced or cleared before the
// caller has finished with it.
void* OrvexFunctionTable::Acquire(int64_t id) const {
    const auto entry = functions.find(id);
    if (entry == functions.end()) return nullptr;
    RetainScriptObject(entry->second);
    return entry->second;
}

void OrvexFunctionTable::Clear() {
    // Emptied first: a release may run script code that sets a function again.
    std::unordered_map<int64_t, void*> held;
    held.swap(functions);
    for (const auto& [id, function] : held)
        ReleaseScriptObject(function);
}
