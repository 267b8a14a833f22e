// TQuelvarine: the copy protocol (BeginCopy, CopyObject, FinishCopy), duplication of object
// trees and restoration of objects under their old ids.
#include <algorithm>

#include "data/model/TQelObjRef.h"
#include "data/model/TQuelvarine.h"
#include "data/model/TQuelvarineObject.h"
#include "data/model/TTable.h"

namespace {

// Orders by table, then id: table 2, id 9 comes before table 3, id 1. newId is ignored, so a
// search key can leave it at its default.
bool OldBefore(const CopyPair& a, const CopyPair& b) {
    return a.oldId.table != b.oldId.table ? a.oldId.table < b.oldId.table : a.oldId.id < b.oldId.id;
}

} // namespace

// Must run before the first CopyObject, so that each table marks where the copies begin.
void TQuelvarine::BeginCopy() {
    for (TTable* table : tablesInOrder)
        table->MarkCopyStart();
}

// Each successful copy adds an old-to-new id pair for LookupCopiedId. A null or empty source, or
// an unknown table, gives null and no pair.
TQuelvarineObject* TQuelvarine::CopyObject(TQuelvarineObject* source, const TObjectId& parentId,
                                           int32_t parentField) {
    if (!source || source->IsEmpty()) return nullptr;
    TTable* table = GetTable(source->GetId().table);
    TQuelvarineObject* copy = table ? table->DuplicateObject(source, parentId, parentField) : nullptr;
    if (copy) {
        copyPairs.push_back(CopyPair{source->GetId(), copy->GetId()});
        copyPairsSorted = false;
    }
    return copy;
}

TQelObjRef TQuelvarine::CopyObject(const TQelObjRef& source, const TObjectId& parentId, int32_t parentField) {
    return TQelObjRef(CopyObject(source.Get(), parentId, parentField));
}

// Returns a default id when oldId was not copied. The pairs are mutable so that this const lookup
// can sort them; several lookups in a row sort only once.
TObjectId TQuelvarine::LookupCopiedId(const TObjectId& oldId) const {
    // Pairs are sorted before the first lookup after a change.
    if (!copyPairsSorted) {
        std::sort(copyPairs.begin(), copyPairs.end(), OldBefore);
        copyPairsSorted = true;
    }
    const CopyPair wanted{oldId, TObjectId()};
    auto it = std::lower_bound(copyPairs.begin(), copyPairs.end(), wanted, OldBefore);
    return it != copyPairs.end() && it->oldId == oldId ? it->newId : TObjectId();
}

// The pairs stay available while the tables finish and are dropped only afterwards, leaving the
// next copy to start with none.
void TQuelvarine::FinishCopy(bool notify) {
    std::sort(copyPairs.begin(), copyPairs.end(), OldBefore);
    copyPairsSorted = true;
    for (TTable* table : tablesInOrder)
        table->FinishCopy(notify);
    copyPairs.clear();
}

// Works recursively and apart from the copy protocol: no id pairs are recorded. keepOrder governs
// only the top object, since children always keep their order. A child that cannot be created is
// skipped along with its subtree.
TQuelvarineObject* TQuelvarine::DuplicateObjectTree(TQuelvarineObject* source, TQuelvarineObject* parent,
                                                    int32_t parentField, bool keepOrder) {
    TTable* table = source ? GetTable(source->GetId().table) : nullptr;
    if (!table) return nullptr;
    // Children first: the copy may join the very list they are read from.
    std::vector<TQelObjRef> children;
    source->CollectOwnedObjects(children);
    TQuelvarineObject* copy = table->CreateObject(parent, parentField, false, false);
    if (!copy) return nullptr;
    copy->CopyValuesFrom(source, false, nullptr);
    if (keepOrder) copy->SetOrder(source->GetOrder());
    for (const TQelObjRef& child : children)
        DuplicateObjectTree(child.Get(), copy, child->GetParentField(), true);
    return copy;
}

TQelObjRef TQuelvarine::DuplicateObjectTree(const TQelObjRef& source, const TQelObjRef& parent,
                                            int32_t parentField, bool keepOrder) {
    if (!source.Get() || !parent.Get()) return TQelObjRef();
    return TQelObjRef(DuplicateObjectTree(source.Get(), parent.Get(), parentField, keepOrder));
}

// Recreates one object under its former id and order, without its children. Gives an empty
// reference if the table is unknown or refuses the id.
TQelObjRef TQuelvarine::RestoreObject(const TQelObjRef& object, bool relink) {
    if (object.IsEmpty()) return TQelObjRef();
    TTable* table = GetTable(object->GetId().table);
    TQuelvarineObject* restored =
        table ? table->InsertObjectWithId(object->GetId(), object->GetOrder()) : nullptr;
    if (!restored) return TQelObjRef();
    restored->SetParentId(object->GetParentId());
    restored->SetParent(nullptr, object->GetParentField(), false);
    restored->CopyValuesFrom(object.Get(), true, nullptr);
    // The parent's link is added only on request and only if the parent can be found; otherwise
    // the restored object still carries its parent id and field.
    if (relink)
        if (TQuelvarineObject* parent = GetObject(object->GetParentId()))
            parent->AddOwnedLink(object->GetParentField(), restored->GetId(), false);
    return TQelObjRef(restored);
}
