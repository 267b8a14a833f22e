// TTable: objects in id order behind the id index, id allocation, the lazy name index, copy
// bookkeeping, active objects, sibling moves and the table's file element.
#include "data/model/TTable.h"

#include <algorithm>
#include <map>
#include <utility>

#include "data/model/TDataGroup.h"
#include "data/model/TQelObjRef.h"
#include "data/model/TQuelvarine.h"
#include "data/model/TQuelvarineObject.h"
#include "files/BaseXmlNames.h"
#include "files/TProjectFileWriter.h"
#include "files/XmlNameTable.h"
#include "platform/MessageLog.h"

namespace {

// Orders the pending batch for MergePendingNames. Equal names compare as neither before the other,
// and std::sort leaves their relative order open.
bool NameBefore(const TQuelvarineObject* a, const TQuelvarineObject* b) {
    return TUtf8String::Compare(a->GetName(), b->GetName()) < 0;
}

// Keeps the low 24 bits and copies bit 23 into the top byte, so 0x7FFFFF stays as it is and
// 0x800000 becomes -8388608. The shift up is done unsigned so that the top bits drop out without
// signed overflow.
int32_t TableSignExtend24(int32_t value) {
    return static_cast<int32_t>((static_cast<uint32_t>(value) & 0xFFFFFF) << 8) >> 8;
}

} // namespace

// Takes ownership of the group, which the destructor deletes, so two tables must not be given the
// same one. An activeLinkField of -1 means the table stores no active objects.
TTable::TTable(TQuelvarine* project, int32_t xmlId, int32_t tableId, const wxString& name,
               int32_t instanceNumber, TDataGroup* group, int32_t activeLinkField, bool flag)
    : tableId(tableId), xmlId(xmlId), name(name), group(group), activeLinkField(activeLinkField),
      declarationFlag(flag), instanceNumber(instanceNumber), project(project) {}

// The objects go first because they were created with a pointer to the group.
TTable::~TTable() {
    Clear();
    delete group;
}

void TTable::Clear() {
    CountProjectChange();
    newId = 0;
    versionedId = -1;
    // Detaching an object only unlinks it from its holders; the table stays intact meanwhile.
    const std::vector<TQuelvarineObject*> detached = objects.List();
    // The walk runs over a copied list, so it does not depend on the table's own list while
    // objects are being detached.
    for (TQuelvarineObject* object : detached)
        object->DeleteObject(false, false, true);
    objectIndex.Clear();
    unindexed = 0;
    nameIndex.Clear();
    pendingNames.clear();
    waitingNames = 0;
    objects.Clear();
    // With the flag down, new objects are no longer queued, and the next lookup by name builds the
    // index from the whole list.
    nameIndexBuilt = false;
}

// Only the contents change places: each table keeps its group, project, ids and name. Pending
// slots are stored in the objects, so pendingNames has to travel with them or the slots would
// point into the wrong queue.
void TTable::SwapObjects(TTable& other) {
    CountProjectChange();
    // The unindexed counts are not exchanged. Indexing both tails first brings both counts to
    // zero, so neither table is left with a count that belongs to the other list.
    IndexAppendedObjects();
    other.IndexAppendedObjects();
    std::swap(objectIndex, other.objectIndex);
    objects.Swap(other.objects);
    nameIndex.Swap(other.nameIndex);
    std::swap(pendingNames, other.pendingNames);
    std::swap(waitingNames, other.waitingNames);
    std::swap(nameIndexBuilt, other.nameIndexBuilt);
    std::swap(versionedId, other.versionedId);
    std::swap(copying, other.copying);
    std::swap(copiedIds, other.copiedIds);
    std::swap(newId, other.newId);
    // Each object still refers to the project and group it came from until it is moved over here.
    for (TQuelvarineObject* object : objects.List())
        object->MoveToProject(project, group);
    for (TQuelvarineObject* object : other.objects.List())
        object->MoveToProject(other.project, other.group);
}

// Normally hands out the counter, which must lie above the last object's id. Objects appended with
// AppendObjectWithId do not raise the counter, so without RaiseNextId each allocation falls
// through to the linear scan below. The scan leaves the counter alone.
int32_t TTable::AllocateId() {
    if (newId >= 0 && newId <= kMaxObjectId && (objects.Empty() || objects.Last()->GetId().id < newId))
        return newId++;
    // The counter is exhausted or behind a live id: take the lowest id no object holds.
    int32_t candidate = 0;
    // Relies on ascending ids. With ids 0, 1 and 3 the candidate climbs to 2, then 3 is larger and
    // the walk stops, giving 2. Without a gap it ends one past the last id.
    for (const TQuelvarineObject* object : objects.List()) {
        const int32_t id = object->GetId().id;
        if (id > candidate) break;
        if (id == candidate) ++candidate;
    }
    if (candidate > kMaxObjectId) {
        QEL_LOG(LOG_ERROR, u"TTable::CreateObject: table %s (id: %d) has no free object id left",
                GetXMLName(xmlId), xmlId);
        return -1;
    }
    QEL_LOG(LOG_INFO, u"table %d reuses free object id %d", tableId, candidate);
    return candidate;
}

// Creates the object but does not add it to the list or the indexes; the caller does that through
// Place or Append.
TQuelvarineObject* TTable::NewObject(int32_t id, int32_t order, TObjectArena* arena) {
    CountProjectChange(project, TObjectId(id, tableId));
    return TQuelvarineObject::Create(id, order, tableId, project, group, arena);
}

// Pending appends are indexed before the insertion because they are known only as the last entries
// of the list. With 8 and 9 waiting, inserting 10 first would make 9 and 10 the last two, and 8
// would never be indexed.
void TTable::Place(TQuelvarineObject* object) {
    IndexAppendedObjects();
    objects.Insert(object);
    objectIndex.Set(object->GetId().id, object);
    AddPendingName(object);
}

// Compares counts only, so it notices missing or surplus entries but not an entry that holds the
// wrong object. The tail is indexed first, since waiting appends would otherwise look like a
// mismatch.
void TTable::RebuildIndexIfOutOfStep() {
    IndexAppendedObjects();
    if (objects.Size() == objectIndex.GetCount()) return;
    QEL_LOG(LOG_ERROR, u"table %d not in sync, recreating index", tableId);
    objectIndex.Clear();
    for (TQuelvarineObject* object : objects.List())
        objectIndex.Set(object->GetId().id, object);
}

// Returns null without side effects on the object list when no id is left. The defaults hook needs
// both runHooks and notify, whereas the create hook needs runHooks alone.
TQuelvarineObject* TTable::CreateObject(TQuelvarineObject* parent, int32_t parentField, bool runHooks,
                                        bool notify) {
    const int32_t id = AllocateId();
    if (id < 0) return nullptr;
    // Outside a link list the order is simply the id. In a link list it is one above the highest
    // child order, so the new child comes last.
    int32_t order = id;
    const bool intoList = parent && parent->GetDataGroup() &&
                          parent->GetDataGroup()->GetFieldType(parentField, false) == eDataLinkList;
    if (intoList) order = maxOrders.Get(parent, parentField) + 1;
    TQuelvarineObject* object = NewObject(id, order);
    Place(object);
    RebuildIndexIfOutOfStep();
    // Attached first: create hooks depend on where the object is created.
    const uint64_t attachedFrom = GetProjectChangeCount();
    object->SetParent(parent, parentField, notify);
    if (intoList) maxOrders.Remember(parent, parentField, object, attachedFrom);
    if (runHooks) {
        group->RunCreateHook(object);
        if (notify) group->RunDefaultsHook(object);
    }
    return object;
}

// The id must be above every id in the table, as the object goes to the end of an ascending list.
// Its order is the count before the append, so the third object gets order 2. The next id is not
// raised here.
TQuelvarineObject* TTable::AppendObjectWithId(int32_t id, TObjectArena* arena) {
    TQuelvarineObject* object = NewObject(id, GetObjectCount(), arena);
    objects.Append(object);
    // Indexed at once while the index has room; past that, with the rest of the run.
    if (unindexed == 0 && objectIndex.GetCount() < 4 * size_t(objectIndex.GetBucketCount()))
        objectIndex.Set(id, object);
    else
        ++unindexed;
    AddPendingName(object);
    return object;
}

void TTable::IndexAppendedObjects() {
    if (unindexed == 0) return;
    // A run that outgrows the index gets room for all of it at once: growing entry by entry
    // would rehash the index again and again in a large table.
    const size_t count = objectIndex.GetCount() + unindexed;
    if (count > 4 * size_t(objectIndex.GetBucketCount())) objectIndex.Reserve(count);
    const std::vector<TQuelvarineObject*>& list = objects.List();
    // The waiting objects are the last ones in the list. With 20000 objects and 3616 unindexed,
    // the loop starts at position 16384.
    for (size_t i = list.size() - unindexed; i < list.size(); ++i)
        objectIndex.Set(list[i]->GetId().id, list[i]);
    unindexed = 0;
}

void TTable::ReserveObjects(uint32_t count) {
    objects.Reserve(count);
    // Reserve on the index takes a total, hence the entries already present are added.
    objectIndex.Reserve(objectIndex.GetCount() + count);
}

// An id that is already taken yields null and leaves the counter unchanged. Otherwise the counter
// moves past the id: inserting 12 while it stands at 5 makes it 13. No parent is set here.
TQuelvarineObject* TTable::InsertObjectWithId(const TObjectId& id, int32_t order) {
    if (FindObjectById(id)) return nullptr;
    if (id.id >= newId) newId = id.id + 1;
    TQuelvarineObject* object = NewObject(id.id, order);
    Place(object);
    return object;
}

// Only ever raises the counter: at 10, an id of 9 changes nothing and an id of 10 makes it 11.
void TTable::RaiseNextId(int32_t id) {
    if (id >= newId) newId = id + 1;
}

// The name entry is dropped first, because finding its position looks the object up by id and so
// needs it still in the table. With release false, the object leaves the table and project but is
// not released here.
bool TTable::RemoveObject(TQuelvarineObject* object, bool release) {
    CountProjectChange();
    IndexAppendedObjects();
    int32_t namePosition = -1;
    if (object->GetPendingNameSlot() >= 0) {
        // Clearing the slot is enough to leave the queue; the id stays behind as a dead entry that
        // TakePendingNames skips.
        object->SetPendingNameSlot(-1);
        // Tables that make and remove objects without a lookup by name drop what is left of
        // them now and then.
        if (--waitingNames * 2 + 64 < pendingNames.size())
            for (TQuelvarineObject* waiting : TakePendingNames())
                AddPendingName(waiting);
    } else if (FindNamePosition(object->GetName(), object->GetId(), namePosition)) {
        nameIndex.Erase(object->GetId().id, namePosition);
    }
    const int32_t id = object->GetId().id;
    if (!objects.Remove(object)) return false;
    TQuelvarineObject** indexed = objectIndex.Find(id);
    // The pointer is compared as well, so that an entry of another object under the same id is not
    // taken out by mistake.
    if (indexed && *indexed == object) {
        objectIndex.Remove(id);
    } else {
        // Indexed under another id: rebuild, so that no entry keeps the departing object.
        objectIndex.Clear();
        for (TQuelvarineObject* remaining : objects.List())
            objectIndex.Set(remaining->GetId().id, remaining);
    }
    // Comes before Release, after which the object may no longer exist.
    object->LeaveProject();
    if (release) object->Release();
    return true;
}

// The copy records its parent id and field, but no parent object is linked here; FinishCopy
// completes that for copies made after MarkCopyStart. A null or empty source is turned away before
// an id is spent.
TQuelvarineObject* TTable::DuplicateObject(TQuelvarineObject* source, const TObjectId& parentId,
                                           int32_t parentField) {
    if (!source || source->IsEmpty()) return nullptr;
    const int32_t id = AllocateId();
    if (id < 0) return nullptr;
    TQuelvarineObject* copy = NewObject(id, source->GetOrder());
    if (copying) copiedIds.push_back(id);
    copy->CopyValuesFrom(source, true, nullptr);
    if (parentId.IsNone()) {
        copy->SetParentId(source->GetParentId());
        copy->SetParent(nullptr, source->GetParentField(), false);
    } else {
        copy->SetParentId(parentId);
        copy->SetParent(nullptr, parentField, false);
        // An order of -1 marks the place as undecided. FinishCopy replaces it with one past the
        // highest order when the parent field is a link list.
        copy->SetOrder(-1);
    }
    Place(copy);
    return copy;
}

// An index hit counts only if the object still carries that id. Otherwise the ordered list is
// searched, which also finds appended objects not yet indexed. The table part of the id is not
// compared, so the caller must have chosen the right table.
TQuelvarineObject* TTable::FindObjectById(const TObjectId& id) const {
    if (TQuelvarineObject* const* object = objectIndex.Find(id.id); object && (*object)->GetId().id == id.id)
        return *object;
    return objects.Find(id.id);
}

// On failure out keeps its previous value; quiet only suppresses the warning.
bool TTable::GetObjectRef(const TObjectId& id, TQelObjRef& out, bool quiet) const {
    if (TQuelvarineObject* object = FindObjectById(id)) {
        out = object;
        return true;
    }
    if (!quiet) QEL_LOG(LOG_WARNING, u"Can't find object %ld in table %s", id.id, GetXMLName(xmlId));
    return false;
}

bool TTable::GetObjectAt(int32_t position, TQuelvarineObject*& out) const {
    if (position < 0 || position >= GetObjectCount()) return false;
    out = objects.List()[position];
    return true;
}

// Takes a reference to each object, in id order unless sorting is asked for. Objects with equal
// order have no guaranteed sequence after the sort.
bool TTable::GetObjects(std::vector<TQelObjRef>& out, bool sortByOrder) const {
    out.clear();
    out.reserve(objects.Size());
    for (TQuelvarineObject* object : objects.List())
        out.emplace_back(object);
    const auto orderedBefore = [](const TQelObjRef& a, const TQelObjRef& b) {
        return a->GetOrder() < b->GetOrder();
    };
    // Objects made one after another are in order already.
    if (sortByOrder && !std::is_sorted(out.begin(), out.end(), orderedBefore))
        std::sort(out.begin(), out.end(), orderedBefore);
    return true;
}

// Before the name index exists nothing needs queueing, as the first build takes in every object.
void TTable::AddPendingName(TQuelvarineObject* object) {
    if (!nameIndexBuilt) return;
    object->SetPendingNameSlot(static_cast<int32_t>(pendingNames.size()));
    pendingNames.push_back(object->GetId().id);
    ++waitingNames;
}

std::vector<TQuelvarineObject*> TTable::TakePendingNames() {
    std::vector<TQuelvarineObject*> waiting;
    waiting.reserve(waitingNames);
    for (size_t slot = 0; slot < pendingNames.size(); ++slot) {
        TQuelvarineObject* object = FindObjectById(TObjectId(pendingNames[slot], tableId));
        // Guards against reused ids. If object 7 left slot 2 and a new object 7 queued at slot 5,
        // both entries find the new object, but only slot 5 matches, so it is returned once.
        if (!object || object->GetPendingNameSlot() != static_cast<int32_t>(slot)) continue;
        object->SetPendingNameSlot(-1);
        waiting.push_back(object);
    }
    pendingNames.clear();
    waitingNames = 0;
    return waiting;
}

// The first call builds the index from all objects, and later calls add only the queued ones.
// Sorting by name beforehand gives Merge an ordered batch.
void TTable::MergePendingNames() {
    if (!nameIndexBuilt) {
        nameIndex.Build(objects.List());
        nameIndexBuilt = true;
        return;
    }
    if (pendingNames.empty()) return;
    std::vector<TQuelvarineObject*> pending = TakePendingNames();
    std::sort(pending.begin(), pending.end(), NameBefore);
    nameIndex.Merge(pending);
}

// Not const, because a lookup may first have to build the index or merge waiting names.
bool TTable::FindObjectByName(const wxString& text, TQelObjRef& out) {
    MergePendingNames();
    TQuelvarineObject* found = nameIndex.FindFirst(TUtf8String(text));
    if (!found) return false;
    out = found;
    return true;
}

// Does not merge pending names, so an object still in the queue gives false just like an unknown
// id or an unbuilt index. The position holds only until the name index next changes.
bool TTable::FindNamePosition(const TUtf8String& text, const TObjectId& id, int32_t& position) const {
    if (!nameIndexBuilt) return false;
    const TQuelvarineObject* object = FindObjectById(id);
    if (!object || object->GetPendingNameSlot() >= 0) return false;
    return nameIndex.FindPosition(object, text, position);
}

// oldPosition must be the place the object had under its former name. A pending object needs
// nothing, since it is sorted by its current name when it is merged.
void TTable::OnObjectRenamed(TQuelvarineObject* object, int32_t oldPosition) {
    if (!nameIndexBuilt || object->GetPendingNameSlot() >= 0) return;
    nameIndex.Erase(object->GetId().id, oldPosition);
    nameIndex.InsertFirst(object);
}

void TTable::FinishCopy(bool notify) {
    if (!copying) return;
    // The flag and the id list are reset before any links change, so a duplicate made during the
    // work below is not added to this batch.
    copying = false;
    std::vector<int32_t> ids = std::exchange(copiedIds, {});
    // Ascending ids settle the sequence in which copies without an order are numbered.
    std::sort(ids.begin(), ids.end());
    std::vector<TQuelvarineObject*> copies;
    for (int32_t id : ids)
        if (TQuelvarineObject* copy = FindObjectById(TObjectId(id, GetTableId()))) copies.push_back(copy);
    // The highest child order per parent list, kept while appending. Listeners told of an
    // append may reorder children, so with notification it is read afresh each time.
    std::map<std::pair<TQuelvarineObject*, int32_t>, int32_t> highestOrder;
    for (TQuelvarineObject* object : copies) {
        // Holds a reference for the whole step, as AddOwnedLink may notify listeners while the
        // object is still needed.
        TQelObjRef keep(object);
        const TObjectId parentCopy = project->LookupCopiedId(object->GetParentId());
        // If the parent was copied too, the child moves to the parent's copy by id alone. Only a
        // parent without a copy gets a new owned link and, in a link list, an order for the child.
        if (!parentCopy.IsNone()) {
            object->SetParentId(parentCopy);
        } else if (TQuelvarineObject* parent = project->GetObject(object->GetParentId())) {
            const int32_t field = object->GetParentField();
            if (parent->GetDataGroup() &&
                parent->GetDataGroup()->GetFieldType(field, false) == eDataLinkList) {
                auto known = highestOrder.find({parent, field});
                if (notify || known == highestOrder.end())
                    known =
                        highestOrder.insert_or_assign({parent, field}, parent->GetLinksMaxOrder(field)).first;
                // With a highest order of 4, two copies marked -1 become 5 and 6. A copy that
                // already has order 9 keeps it and lifts the maximum, so the next marked one gets
                // 10.
                if (object->GetOrder() == -1) object->SetOrder(known->second + 1);
                known->second = std::max(known->second, object->GetOrder());
            }
            parent->AddOwnedLink(field, object->GetId(), notify);
        }
        object->RemapLinks();
    }
}

// The object has no parent and notification is off, so the create hook runs but the defaults hook
// does not. A table without an active link field still returns the new object, unlinked and with a
// warning.
TQuelvarineObject* TTable::CreateActiveObject(const TObjectId& source) {
    TQuelvarineObject* object = CreateObject(nullptr, -1, true, false);
    if (!object) return nullptr;
    if (activeLinkField == -1) {
        QEL_LOG(LOG_WARNING, u"TTable::CreateActiveObject: table %s (id: %d) does not store active objects",
                GetXMLName(xmlId), xmlId);
        return object;
    }
    if (!source.IsNone()) object->AddLink(activeLinkField, source, false);
    return object;
}

TQuelvarineObject* TTable::GetActiveObject(const TObjectId& source) const {
    if (activeLinkField == -1) {
        QEL_LOG(LOG_WARNING, u"TTable::GetActiveObject: table %s (id: %d) does not store active objects",
                GetXMLName(xmlId), xmlId);
        return nullptr;
    }
    // A linear search in id order, so if several objects link to the source, the one with the
    // lowest id is returned.
    for (TQuelvarineObject* object : objects.List()) {
        TQuelvarineObject* linked = object->GetLink(activeLinkField);
        if (linked && linked->GetId() == source) return object;
    }
    return nullptr;
}

// Position is set only on success. The list may already be filled when the result is false, namely
// when the parent's links do not contain the object.
bool TTable::GetSiblings(TQuelvarineObject* object, std::vector<TQelObjRef>& siblings,
                         size_t& position) const {
    TQuelvarineObject* parent = object->GetParent();
    if (!parent || parent->IsEmpty()) return false;
    parent->GetLinks(object->GetParentField(), 1, siblings);
    auto it = std::find_if(siblings.begin(), siblings.end(),
                           [object](const TQelObjRef& s) { return s.Get() == object; });
    if (it == siblings.end()) return false;
    position = static_cast<size_t>(it - siblings.begin());
    return true;
}

namespace {

void SwapOrders(TQuelvarineObject* a, TQuelvarineObject* b) {
    const int32_t order = a->GetOrder();
    a->SetOrder(b->GetOrder());
    b->SetOrder(order);
}

// Equal orders are logged, yet the result is still true.
bool SwapNeighbours(TQuelvarineObject* a, TQuelvarineObject* b) {
    if (a->GetOrder() == b->GetOrder())
        QEL_LOG(LOG_ERROR, u"Object order is identical. Moving will not have any effect.");
    SwapOrders(a, b);
    return true;
}

} // namespace

// Moving means trading order values with the neighbour, so no other sibling changes. The first
// child has nowhere to go and gives false.
bool TTable::MoveToPrevious(TQuelvarineObject* object) {
    std::vector<TQelObjRef> siblings;
    size_t position = 0;
    if (!GetSiblings(object, siblings, position) || position == 0 || !siblings[position - 1].Get())
        return false;
    return SwapNeighbours(object, siblings[position - 1].Get());
}

bool TTable::MoveToNext(TQuelvarineObject* object) {
    std::vector<TQelObjRef> siblings;
    size_t position = 0;
    if (!GetSiblings(object, siblings, position) || position + 1 >= siblings.size() ||
        !siblings[position + 1].Get())
        return false;
    return SwapNeighbours(object, siblings[position + 1].Get());
}

// Shifts by swapping neighbours, which keeps the others in sequence. For A 10, B 20, C 30, moving
// C first gives A 20 and B 10, then B 30 and C 10: C, A, B. The vector itself is not rearranged,
// only the order values.
bool TTable::MoveToFront(TQuelvarineObject* object) {
    std::vector<TQelObjRef> siblings;
    size_t position = 0;
    if (!GetSiblings(object, siblings, position) || position == 0) return false;
    for (size_t i = 0; i < position; ++i)
        if (siblings[i].Get() && siblings[i + 1].Get()) SwapOrders(siblings[i].Get(), siblings[i + 1].Get());
    return true;
}

bool TTable::MoveToEnd(TQuelvarineObject* object) {
    std::vector<TQelObjRef> siblings;
    size_t position = 0;
    if (!GetSiblings(object, siblings, position) || position + 1 >= siblings.size()) return false;
    // Runs from the back towards the object. For A 10, B 20, C 30, moving A gives C 20 and B 30,
    // then B 10 and A 30: B, C, A.
    for (size_t i = siblings.size() - 1; i > position; --i)
        if (siblings[i].Get() && siblings[i - 1].Get()) SwapOrders(siblings[i].Get(), siblings[i - 1].Get());
    return true;
}

// Only reports and changes nothing, hence the early return when warnings are off. A parent id of
// none, one that finds no object and an empty parent are all reported alike.
void TTable::ValidateParentLinks() const {
    if (!LogLevelEnabled(LOG_WARNING)) return;
    for (TQuelvarineObject* object : objects.List()) {
        const TQuelvarineObject* parent =
            object->GetParentId().IsNone() ? nullptr : project->GetObject(object->GetParentId());
        if (parent && !parent->IsEmpty()) continue;
        LogPrintf(LOG_WARNING,
                  u"TTable::ValidateParentLinks: object '%s' (id: %d) in table %s (id: %d) does not have a "
                  u"valid parent",
                  object->GetName().ToWxString(), object->GetId().id, GetXMLName(xmlId), xmlId);
    }
}

int64_t TTable::GetMemoryUsage() const {
    int64_t usage = 0;
    for (const TQuelvarineObject* object : objects.List())
        usage += object->GetMemoryUsage();
    return usage;
}

// An unknown id gives -1, which keeps it apart from a real size.
int64_t TTable::GetObjectMemoryUsage(const TObjectId& id) const {
    const TQuelvarineObject* object = FindObjectById(id);
    return object ? object->GetMemoryUsage() : -1;
}

// A group that does not belong in the file writes nothing and still counts as success. Objects go
// out in ascending id order, the order AppendObjectWithId needs; temporary ones are skipped.
bool TTable::Write(TProjectFileWriter& writer) const {
    if (!group->IsInFile(writer)) return true;
    writer.BeginElement(xmlId);
    // After the largest id has been handed out the counter is 0x800000, which is written as
    // -8388608. AllocateId treats a negative counter as exhausted and looks for a gap.
    writer.WriteIntAttribute(BaseXml::NewId, TableSignExtend24(newId));
    writer.WriteIntAttribute(BaseXml::VersionedId, versionedId);
    writer.WriteIntAttribute(BaseXml::TableId, tableId);
    writer.EndStartTag(true);
    for (TQuelvarineObject* object : objects.List())
        if (!object->IsTemporary()) object->WriteObject(writer);
    writer.EndElement(xmlId);
    return true;
}

// Applies only to storage mode 2, whereas FreeSecondBlocks visits the objects in any mode.
void TTable::CreateSecondBlocks() {
    if (group->GetStorageMode() != 2) return;
    for (TQuelvarineObject* object : objects.List())
        object->AllocateSecondBlock();
}

void TTable::FreeSecondBlocks() {
    for (TQuelvarineObject* object : objects.List())
        object->FreeSecondBlock();
}

bool TTable::IsSavegameOnly() const {
    return group->GetStorageMode() == 1;
}

// Clear also resets the id counter and the versioned id, so numbering starts again at 0.
void TTable::ClearIfSavegameOnly() {
    if (IsSavegameOnly()) Clear();
}

// The result is always true, and the group remains owned by the table.
bool TTable::GetXmlIdAndGroup(int32_t& outXmlId, TDataGroup*& outGroup) const {
    outXmlId = xmlId;
    outGroup = group;
    return true;
}
