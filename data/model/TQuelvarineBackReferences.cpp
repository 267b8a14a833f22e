// TQuelvarine: the back-reference registry's player-mode rule and the parent records of a load.
#include "data/model/TQuelvarine.h"
#include "data/model/TQuelvarineObject.h"

// Records nothing in player data mode. Otherwise keepSorted inserts the entry in place, while
// appended entries stay out of order until SortBackReferences runs.
void TQuelvarine::AddBackReference(const TObjectId& source, const TObjectId& target, int32_t field,
                                   bool keepSorted) {
    if (IsPlayerDataMode()) return;
    const BackReference entry{source, target, field};
    if (keepSorted)
        backReferences.Insert(entry);
    else
        backReferences.Append(entry);
}

// Reports success in player data mode, where no entry was recorded that could be missing.
bool TQuelvarine::RemoveBackReference(const TObjectId& source, const TObjectId& target, int32_t field) {
    if (IsPlayerDataMode()) return true;
    return backReferences.Remove(BackReference{source, target, field});
}

void TQuelvarine::CollectBackReferences(const TObjectId& target, std::vector<BackReference>& out) const {
    backReferences.Collect(target, out);
}

void TQuelvarine::AddParentRecord(const TObjectId& parent, const TObjectId& child, int32_t field) {
    parentRecords.push_back(ParentRecord{parent, child, field});
}

// Runs once the children exist; records whose child cannot be found are skipped. The parent is set
// by id with a null pointer, so it need not be present here. Clearing the records makes a repeated
// call harmless.
void TQuelvarine::SetupParents() {
    for (const ParentRecord& record : parentRecords) {
        TQuelvarineObject* child = GetObject(record.child);
        if (!child) continue;
        child->SetParentId(record.parent);
        child->SetParent(nullptr, record.field, false);
    }
    parentRecords.clear();
}

void TQuelvarine::SortBackReferences() {
    backReferences.Sort();
}
