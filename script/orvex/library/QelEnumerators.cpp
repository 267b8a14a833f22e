/*
 * Lets scripts walk a link list or one table of the project, using a single record type and two
 * slot tables, one for each kind of walk. Both share the index and its reset; they differ in how
 * they count, how they fetch the current object and what their destructor gives back. A walk
 * starts at index -1, so MoveNext has to run before Current yields an object.
 */
#include "script/orvex/library/QelEnumerators.h"

#include <new>

#include "data/model/TQuelvarine.h"
#include "data/model/TQuelvarineObject.h"
#include "data/model/TTable.h"
#include "script/orvex/compiler/RuntimeTypeRecords.h"
#include "script/orvex/compiler/ScriptObjectRefs.h"
#include "script/orvex/library/QelLinks.h"
#include "script/orvex/library/QelObj.h"
#include "script/orvex/library/QelServices.h"
#include "script/orvex/runtime/ScriptObjectNew.h"

namespace {

struct EngineEnumerator {
    void* const* table;
    uint64_t references;
    QelLinks* list;  // EnumeratorLinks only
    int32_t tableId; // EnumeratorGlobals only
    int32_t index;
};

// Looked up anew on each call and not kept, so without a loaded project the count is zero and the
// walk ends at once.
TTable* EnumeratedTable(const EngineEnumerator* e) {
    TQuelvarine* project = GetQelProject();
    return project ? project->GetTable(e->tableId) : nullptr;
}

int64_t LinksCount(const EngineEnumerator* e) {
    return static_cast<int64_t>(e->list->links.size());
}

int64_t TableCount(const EngineEnumerator* e) {
    TTable* table = EnumeratedTable(e);
    return table ? table->GetObjectCount() : 0;
}

// The index stops one past the end, so that a finished walk stays finished until Reset.
template <int64_t (*Count)(const EngineEnumerator*)> bool MoveNextOver(EngineEnumerator* e) {
    const int64_t count = Count(e);
    // With two entries the index goes -1, 0, 1, 2 and the calls return true, true, false; a
    // further call finds 2 < 2 false and leaves the index at 2.
    if (e->index < count) ++e->index;
    return e->index < count;
}

void ResetEngineEnumerator(EngineEnumerator* e) {
    e->index = -1;
}

void* CurrentLink(const EngineEnumerator* e) {
    if (e->index < 0 || e->index >= LinksCount(e)) return nullptr;
    return CreateQelObj(e->list->links[static_cast<size_t>(e->index)]);
}

void* CurrentTableObject(const EngineEnumerator* e) {
    TTable* table = EnumeratedTable(e);
    TQuelvarineObject* object = nullptr;
    // The index before the first step, -1, is turned away before GetObjectAt sees it; a position
    // without an object gives null too.
    if (!table || e->index < 0 || !table->GetObjectAt(e->index, object) || !object) return nullptr;
    return CreateQelObj(TQelObjRef(object));
}

// Gives back the reference taken in CreateLinksEnumerator; the enumerator's own memory is not
// freed here.
void DestroyLinksEnumerator(void* object, int32_t) {
    ReleaseScriptObject(static_cast<EngineEnumerator*>(object)->list);
}

void DestroyTableEnumerator(void*, int32_t) {}

const TypeLocator EngineEnumeratorLocator{0, 0, 0, nullptr, nullptr, 0, nullptr};

// The locator lies in front of slot 0, which is why enumerators point at element 1 of this array.
void* const LinksEnumeratorSlots[5] = {
    const_cast<TypeLocator*>(&EngineEnumeratorLocator), reinterpret_cast<void*>(&DestroyLinksEnumerator),
    reinterpret_cast<void*>(&MoveNextOver<LinksCount>), reinterpret_cast<void*>(&ResetEngineEnumerator),
    reinterpret_cast<void*>(&CurrentLink)};
void* const TableEnumeratorSlots[5] = {
    const_cast<TypeLocator*>(&EngineEnumeratorLocator), reinterpret_cast<void*>(&DestroyTableEnumerator),
    reinterpret_cast<void*>(&MoveNextOver<TableCount>), reinterpret_cast<void*>(&ResetEngineEnumerator),
    reinterpret_cast<void*>(&CurrentTableObject)};

} // namespace

void* CreateLinksEnumerator(QelLinks* list) {
    if (!list) return nullptr;
    void* made = new (ScriptObjectNew(sizeof(EngineEnumerator)))
        EngineEnumerator{LinksEnumeratorSlots + 1, 1, list, -1, -1};
    // Keeps the list alive for the whole walk, even if the script drops its own reference
    // meanwhile.
    RetainScriptObject(list);
    return made;
}

void* CreateTableEnumerator(int32_t tableId) {
    return new (ScriptObjectNew(sizeof(EngineEnumerator)))
        EngineEnumerator{TableEnumeratorSlots + 1, 1, nullptr, tableId, -1};
}
