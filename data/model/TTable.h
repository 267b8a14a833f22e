// TTable: every object of one table of a project, in ascending id order behind an id index,
// with a name index built on first use, id allocation, copy bookkeeping, active objects,
// moves among siblings and the table's element of a project file.
#pragma once

#include <cstdint>
#include <vector>

#include "data/model/LinksMaxOrderCache.h"
#include "data/model/TNameIndex.h"
#include "data/model/TTableObjects.h"
#include "files/TObjectId.h"
#include "files/TUtf8String.h"
#include "platform/THashMap.h"
#include "platform/wxString.h"

class TDataGroup;
class TObjectArena;
class TProjectFileWriter;
class TQelObjRef;
class TQuelvarine;
class TQuelvarineObject;

class TTable {
public:
    // Ids are 24-bit: the largest is 0x7FFFFF.
    static constexpr int32_t kMaxObjectId = 0x7FFFFF;
    static constexpr uint32_t kIndexBuckets = 4096;

    TTable(TQuelvarine* project, int32_t xmlId, int32_t tableId, const wxString& name, int32_t instanceNumber,
           TDataGroup* group, int32_t activeLinkField, bool flag);
    ~TTable();
    TTable(const TTable&) = delete;
    TTable& operator=(const TTable&) = delete;

    void Clear();
    // Exchanges every object and id counter with the same table of another project laid out
    // for the same file version.
    void SwapObjects(TTable& other);

    // Null when the table has no free id left.
    TQuelvarineObject* CreateObject(TQuelvarineObject* parent, int32_t parentField, bool runHooks,
                                    bool notify);
    // The new object at the end, its id above every other; placed in the arena when one is
    // given. A reader appends a table's objects in one run: those that would make the index
    // grow are indexed together by IndexAppendedObjects, or by the next change to the table,
    // and found by their place in the id order until then.
    TQuelvarineObject* AppendObjectWithId(int32_t id, TObjectArena* arena = nullptr);
    void IndexAppendedObjects();
    // Room for this many more objects, for a reader that knows the count ahead.
    void ReserveObjects(uint32_t count);
    // Null when an object with the id exists.
    TQuelvarineObject* InsertObjectWithId(const TObjectId& id, int32_t order);
    void RaiseNextId(int32_t id);
    bool RemoveObject(TQuelvarineObject* object, bool release);
    // A copy of the source with a new id; null for the empty source or when no id is left.
    TQuelvarineObject* DuplicateObject(TQuelvarineObject* source, const TObjectId& parentId,
                                       int32_t parentField);

    TQuelvarineObject* FindObjectById(const TObjectId& id) const;
    bool GetObjectRef(const TObjectId& id, TQelObjRef& out, bool quiet) const;
    bool GetObjectAt(int32_t position, TQuelvarineObject*& out) const;
    int32_t GetObjectCount() const { return static_cast<int32_t>(objects.Size()); }
    bool GetObjects(std::vector<TQelObjRef>& out, bool sortByOrder) const;
    // The objects in id order, for a walk over all of them that takes no references.
    const std::vector<TQuelvarineObject*>& GetObjectList() const { return objects.List(); }

    bool FindObjectByName(const wxString& name, TQelObjRef& out);
    bool FindNamePosition(const TUtf8String& name, const TObjectId& id, int32_t& position) const;
    void OnObjectRenamed(TQuelvarineObject* object, int32_t oldPosition);

    void MarkCopyStart() {
        copying = true;
        copiedIds.clear();
    }
    void FinishCopy(bool notify);

    TQuelvarineObject* CreateActiveObject(const TObjectId& source);
    TQuelvarineObject* GetActiveObject(const TObjectId& source) const;

    bool MoveToPrevious(TQuelvarineObject* object);
    bool MoveToNext(TQuelvarineObject* object);
    bool MoveToFront(TQuelvarineObject* object);
    bool MoveToEnd(TQuelvarineObject* object);

    void ValidateParentLinks() const;
    int64_t GetMemoryUsage() const;
    int64_t GetObjectMemoryUsage(const TObjectId& id) const;

    bool Write(TProjectFileWriter& writer) const;
    void SetVersionedId(int32_t value) { versionedId = value; }
    int32_t GetVersionedId() const { return versionedId; }
    int32_t GetNextId() const { return newId; }
    void CreateSecondBlocks();
    void FreeSecondBlocks();
    bool IsSavegameOnly() const;
    void ClearIfSavegameOnly();

    const wxString& GetName() const { return name; }
    int32_t GetXmlId() const { return xmlId; }
    int32_t GetTableId() const { return tableId; }
    TDataGroup* GetDataGroup() const { return group; }
    bool GetXmlIdAndGroup(int32_t& outXmlId, TDataGroup*& outGroup) const;
    int32_t GetActiveLinkField() const { return activeLinkField; }

private:
    // A free id: the counter while it lies beyond every object, else the lowest unused id;
    // -1 when all are taken.
    int32_t AllocateId();
    TQuelvarineObject* NewObject(int32_t id, int32_t order, TObjectArena* arena = nullptr);
    // Puts the object at its id-sorted place and indexes it.
    void Place(TQuelvarineObject* object);
    void RebuildIndexIfOutOfStep();
    // A new object waits to join the name index, when there is one, until the next lookup.
    void AddPendingName(TQuelvarineObject* object);
    // The objects still waiting, in the order they came; none waits afterwards.
    std::vector<TQuelvarineObject*> TakePendingNames();
    void MergePendingNames();
    // The object's siblings in its parent's link list, by order; false when it has none.
    bool GetSiblings(TQuelvarineObject* object, std::vector<TQelObjRef>& siblings, size_t& position) const;

    // Id to object; grows with the table so that lookups stay short in large tables.
    THashMap<int32_t, TQuelvarineObject*> objectIndex{kIndexBuckets, true};
    // The objects at the end of the list that AppendObjectWithId added and the index lacks.
    size_t unindexed = 0;
    int32_t tableId;
    int32_t xmlId;
    wxString name;
    TDataGroup* group;
    TTableObjects objects;
    TNameIndex nameIndex;
    // The ids of the objects waiting to join the name index, in the order they came; an entry
    // counts only while its object's pending slot names it, so that leaving costs no search.
    std::vector<int32_t> pendingNames;
    size_t waitingNames = 0;
    bool nameIndexBuilt = false;
    // The highest child order of the parent list the latest child was made in.
    LinksMaxOrderCache maxOrders;
    int32_t activeLinkField;
    bool declarationFlag;
    int32_t instanceNumber;
    int32_t versionedId = -1;
    // The ids of the copies made since MarkCopyStart; ids, not a position, since objects can
    // be deleted before the copy finishes (merging a team file drops replaced children).
    bool copying = false;
    std::vector<int32_t> copiedIds;
    int32_t newId = 0;
    TQuelvarine* project;
};
