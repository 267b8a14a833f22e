// TQuelvarine: construction, tables and their names, object lookups, creation, moves and
// deletion, and the project-wide second value blocks.
#include "data/model/TQuelvarine.h"

#include "data/model/TDataGroup.h"
#include "data/model/TQelObjRef.h"
#include "data/model/TQuelvarineObject.h"
#include "data/model/TTable.h"
#include "platform/MessageLog.h"

namespace {

// Numbers projects across the process. The constructor increments it first, so the first project
// gets 1. The destructor does not lower it, so a later project does not take the number of a
// deleted one.
int32_t instanceCounter = 0;
int32_t liveProjects = 0;
bool playerDataMode = false;

// Lookups of ids that name no table get a group without fields.
TDataGroup* NoFieldsGroup() {
    // Built on first use and shared by all projects, with no owning project. Callers must neither
    // delete it nor add fields to it.
    static TDataGroup group(nullptr, 0, -3, 2, -1, -1, -1, -1);
    return &group;
}

} // namespace

// Takes ownership of gameGroup, which the destructor deletes. Members are initialized in the order
// the class declares them, not the order written here, so privateGroup must stay declared ahead of
// emptyObject and anyObject, which are allocated with it. The game object is not made here; it
// stays null until NewProject.
TQuelvarine::TQuelvarine(TDataGroup* gameGroup, int32_t currentVersion)
    : instanceNumber(++instanceCounter), currentFileVersion(currentVersion), gameGroup(gameGroup),
      privateGroup(new TDataGroup(this, 0, -3, 2, -1, -1, -1, -1)),
      emptyObject(TQuelvarineObject::Allocate(0, this, privateGroup)),
      anyObject(TQuelvarineObject::Allocate(1, this, privateGroup)) {
    ++liveProjects;
}

TQuelvarine::~TQuelvarine() {
    // What was built from this project must not be taken for a later one at its address.
    CountProjectChange();
    --liveProjects;
    // Set before anything is torn down, so that a DeleteObject call arriving meanwhile returns
    // false instead of starting another deletion.
    closing = true;
    if (gameObject) {
        ResetGameObject();
        gameObject->DeleteObject(false, false, true);
        gameObject = nullptr;
    }
    // tablesInOrder holds each added table once, so deletion goes through it; tablesById only
    // points to the same tables.
    for (TTable* table : tablesInOrder)
        delete table;
    tablesInOrder.clear();
    tablesById.clear();
    emptyObject->DeleteObject(false, false, true);
    anyObject->DeleteObject(false, false, true);
    // The groups go last, because the game object and the two placeholder objects were created
    // with them.
    delete gameGroup;
    delete privateGroup;
}

// The switch is static and therefore applies to all projects at once. Switching it does not touch
// back references that are already recorded.
void TQuelvarine::SetPlayerDataMode(bool on) {
    playerDataMode = on;
}

bool TQuelvarine::IsPlayerDataMode() {
    return playerDataMode;
}

int32_t TQuelvarine::GetLiveProjectCount() {
    return liveProjects;
}

// Resizes only when a positive count differs from the present size. With 100 entries, a call with
// 100 or 0 keeps the array and just zeroes the presence marks, while a call with 120 replaces it
// with 120 fresh entries.
void TQuelvarine::AllocateFieldIndex(int32_t count) {
    if (count > 0 && fieldIndex.size() != static_cast<size_t>(count))
        fieldIndex.assign(static_cast<size_t>(count), {});
    ClearFieldIndexPresence();
}

void TQuelvarine::ClearFieldIndexPresence() {
    for (FieldIndexEntry& entry : fieldIndex)
        entry.present = 0;
}

// Belongs before the first AddTable: assign empties every slot, so tables added earlier could no
// longer be found by id. The count must not be negative, as the cast would turn it into a huge
// size.
void TQuelvarine::ReserveTables(int32_t count) {
    tablesById.assign(static_cast<size_t>(count), nullptr);
    tableNames.assign(static_cast<size_t>(count), TableNames());
    tablesInOrder.reserve(static_cast<size_t>(count));
}

// Takes over group in either outcome: it is handed to the new table, or deleted when the id is
// negative or already in use. After a false return the caller must not touch it again.
bool TQuelvarine::AddTable(int32_t xmlId, int32_t tableId, const wxString& qelName,
                           const wxString& singularName, const wxString& pluralName, TDataGroup* group,
                           int32_t activeLinkField, bool flag) {
    if (tableId < 0 || (IsValidTableId(tableId))) {
        QEL_LOG(LOG_ERROR, u"TQuelvarine::AddTable: table '%s' (id: %d) already exists", qelName, tableId);
        delete group;
        return false;
    }
    // Ids may arrive with gaps. With 5 slots, id 7 grows both vectors to 8 and leaves slots 5 and
    // 6 null, which IsValidTableId reports as no table. Both vectors must grow together, since
    // TableName checks tablesById and then indexes tableNames.
    if (static_cast<size_t>(tableId) >= tablesById.size()) {
        tablesById.resize(static_cast<size_t>(tableId) + 1, nullptr);
        tableNames.resize(static_cast<size_t>(tableId) + 1);
    }
    TTable* table = new TTable(this, xmlId, tableId, qelName, instanceNumber, group, activeLinkField, flag);
    tablesById[static_cast<size_t>(tableId)] = table;
    tablesInOrder.push_back(table);
    qelNames.Set(qelName, tableId);
    singularNames.Set(singularName, tableId);
    pluralNames.Set(pluralName, tableId);
    tableNames[static_cast<size_t>(tableId)] =
        TableNames{TUtf8String(qelName), TUtf8String(singularName), TUtf8String(pluralName)};
    return true;
}

// Checks the sign before the cast, then the range, then the slot, so a gap between ids counts as
// invalid too.
bool TQuelvarine::IsValidTableId(int32_t tableId) const {
    return tableId >= 0 && static_cast<size_t>(tableId) < tablesById.size() &&
           tablesById[static_cast<size_t>(tableId)];
}

// Leaves out unchanged when it returns false.
bool TQuelvarine::GetTable(int32_t tableId, TTable*& out) const {
    if (!IsValidTableId(tableId)) return false;
    out = tablesById[static_cast<size_t>(tableId)];
    return true;
}

TTable* TQuelvarine::GetTable(int32_t tableId) const {
    return IsValidTableId(tableId) ? tablesById[static_cast<size_t>(tableId)] : nullptr;
}

// Maps -1 to the group of the game object. An unknown id gets the shared group without fields, so
// callers can loop over its fields without a null check.
TDataGroup* TQuelvarine::GetDataGroup(int32_t tableId) const {
    if (tableId == -1) return gameGroup;
    TTable* table = GetTable(tableId);
    return table ? table->GetDataGroup() : NoFieldsGroup();
}

// Unlike GetDataGroup, this returns null for an unknown id and also for -1, and then leaves xmlId
// unset.
TDataGroup* TQuelvarine::GetTypeGroup(int32_t tableId, int32_t& xmlId) const {
    if (TTable* table = GetTable(tableId)) {
        xmlId = table->GetXmlId();
        return table->GetDataGroup();
    }
    QEL_LOG(LOG_ERROR, u"catastrophic error TQuelvarine::GetTypeGroup");
    return nullptr;
}

// Scans linearly in table id order, skipping gaps, so the lowest table id wins if two tables share
// an xmlId. The result -2 means not found, as -1 stands for the game object.
int32_t TQuelvarine::GetTableIdByDescription(int32_t xmlId, bool log) const {
    for (const TTable* table : tablesById)
        if (table && table->GetXmlId() == xmlId) return table->GetTableId();
    if (log) QEL_LOG(LOG_WARNING, u"Invalid table description: %d", xmlId);
    return -2;
}

int32_t TQuelvarine::LookupName(const NameMap& map, const wxString& name, const char16_t* gameName,
                                const char16_t* message, bool log) const {
    // The game name is compared before the map is searched, so a table registered under the same
    // name could not be reached through this lookup.
    if (name == gameName) return -1;
    if (const int32_t* tableId = map.Find(name)) return *tableId;
    if (log) QEL_LOG(LOG_WARNING, message, name);
    return -2;
}

int32_t TQuelvarine::GetTableIdByPluralName(const wxString& name, bool log) const {
    return LookupName(pluralNames, name, u"Game", u"Invalid table name (plural): %s", log);
}

int32_t TQuelvarine::GetTableIdBySingularName(const wxString& name, bool log) const {
    return LookupName(singularNames, name, u"Game", u"Invalid table name (singular): %s", log);
}

int32_t TQuelvarine::GetTableIdByQelName(const wxString& name, bool log) const {
    return LookupName(qelNames, name, u"eGame", u"Invalid table name (qel): %s", log);
}

// The member pointer picks which of the three stored names to return, so the public getters share
// one set of checks. For example, id -1 gives "eGame" through GetTableQelName and "Game" through
// the other two; an unknown id gives an empty string.
TUtf8String TQuelvarine::TableName(int32_t tableId, TUtf8String TableNames::*member, const char* gameName,
                                   bool log) const {
    if (tableId == -1) return TUtf8String(gameName);
    if (IsValidTableId(tableId)) return tableNames[static_cast<size_t>(tableId)].*member;
    if (log) QEL_LOG(LOG_WARNING, u"Invalid identifier: %d", tableId);
    return TUtf8String();
}

TUtf8String TQuelvarine::GetTablePluralName(int32_t tableId, bool log) const {
    return TableName(tableId, &TableNames::pluralName, "Game", log);
}

TUtf8String TQuelvarine::GetTableSingularName(int32_t tableId, bool log) const {
    return TableName(tableId, &TableNames::singularName, "Game", log);
}

TUtf8String TQuelvarine::GetTableQelName(int32_t tableId, bool log) const {
    return TableName(tableId, &TableNames::qelName, "eGame", log);
}

TQelObjRef TQuelvarine::GetGameObject() const {
    return TQelObjRef(gameObject);
}

TQelObjRef TQuelvarine::GetEmptyObject() const {
    return TQelObjRef(emptyObject);
}

TQelObjRef TQuelvarine::GetAnyObject() const {
    return TQelObjRef(anyObject);
}

// The game object is created outside the tables, so its id is compared first; other ids go to the
// table they name.
TQuelvarineObject* TQuelvarine::GetObject(const TObjectId& id) const {
    if (gameObject && id == gameObject->GetId()) return gameObject;
    TTable* table = GetTable(id.table);
    return table ? table->FindObjectById(id) : nullptr;
}

// Assigns out only on success, so a caller's earlier reference survives a failed lookup.
bool TQuelvarine::GetObject(const TObjectId& id, TQelObjRef& out) const {
    TQuelvarineObject* object = GetObject(id);
    if (object) out = object;
    return object != nullptr;
}

bool TQuelvarine::FindObjectByName(const wxString& name, int32_t tableId, TQelObjRef& out) const {
    TTable* table = GetTable(tableId);
    return table && table->FindObjectByName(name, out);
}

bool TQuelvarine::GetObjects(int32_t tableId, std::vector<TQelObjRef>& out, bool sorted) const {
    TTable* table = GetTable(tableId);
    return table && table->GetObjects(out, sorted);
}

// Returns -1 for an unknown table, which keeps it apart from an existing table with 0 objects.
int32_t TQuelvarine::GetObjectCount(int32_t tableId) const {
    TTable* table = GetTable(tableId);
    return table ? table->GetObjectCount() : -1;
}

int64_t TQuelvarine::GetTableMemoryUsage(int32_t tableId) const {
    TTable* table = GetTable(tableId);
    return table ? table->GetMemoryUsage() : -1;
}

TQelObjRef TQuelvarine::CreateObject(int32_t tableId, const TQelObjRef& parent, int32_t parentField,
                                     bool notify) {
    TTable* table = GetTable(tableId);
    if (!table) return TQelObjRef();
    // Objects in savegame-only tables are not project content, so creating them leaves the
    // modified flag alone.
    if (!table->IsSavegameOnly()) modified = true;
    return TQelObjRef(table->CreateObject(parent.Get(), parentField, true, notify));
}

// Does not set the modified flag, unlike CreateObject.
TQelObjRef TQuelvarine::CreateActiveObject(int32_t tableId, const TQelObjRef& source) {
    TTable* table = GetTable(tableId);
    return table ? TQelObjRef(table->CreateActiveObject(source.GetId())) : TQelObjRef();
}

TQelObjRef TQuelvarine::GetActiveObject(int32_t tableId, const TObjectId& source) const {
    TTable* table = GetTable(tableId);
    return table ? TQelObjRef(table->GetActiveObject(source)) : TQelObjRef();
}

// Refuses objects without a real parent or a known table, as well as kinds outside 0 to 3. The
// project becomes modified only if the table reports an actual move.
bool TQuelvarine::MoveObject(const TQelObjRef& object, int32_t kind) {
    if (object.IsEmpty()) return false;
    TQuelvarineObject* parent = object->GetParent();
    TTable* table = GetTable(object->GetId().table);
    if (!parent || parent->IsEmpty() || !table) return false;
    bool moved = false;
    switch (kind) {
    case 0:
        moved = table->MoveToPrevious(object.Get());
        break;
    case 1:
        moved = table->MoveToNext(object.Get());
        break;
    case 2:
        moved = table->MoveToFront(object.Get());
        break;
    case 3:
        moved = table->MoveToEnd(object.Get());
        break;
    default:
        return false;
    }
    if (moved) modified = true;
    return moved;
}

// Returns false only when it refuses: for null, for an empty object, or while the project is
// closing. The parent is asked first to drop its link; if RemoveLink returns false,
// DeleteObjectTree takes over.
bool TQuelvarine::DeleteObject(TQuelvarineObject* object, bool notify, bool release) {
    if (!object || object->IsEmpty() || closing) return false;
    if (object->IsInProjectFiles()) modified = true;
    TQuelvarineObject* parent = object->GetParent();
    if (parent && !parent->IsEmpty() &&
        parent->RemoveLink(object->GetParentField(), object->GetId(), notify, release))
        return true;
    // Without a parent that owns it, the object leaves its table directly.
    if (GetTable(object->GetId().table)) DeleteObjectTree(object, release);
    return true;
}

// Deletes owned objects depth first, calling DeleteObject for each child, and removes the object
// itself from its table last. Links that are not owned do not pull their targets along.
bool TQuelvarine::DeleteObjectTree(TQuelvarineObject* object, bool release) {
    // Holds a reference for the whole walk, because object is still read after its children have
    // been deleted.
    TQelObjRef keep(object);
    if (TDataGroup* group = object->GetDataGroup()) {
        for (const FieldDescriptor& field : group->GetFields()) {
            if (field.type == eDataLink) {
                const TLink link = object->GetLinkValue(field.id);
                if (!link.IsOwned() || link.IsEmpty()) continue;
                if (TQuelvarineObject* child = GetObject(link.GetTarget()))
                    DeleteObject(child, false, release);
            } else if (field.type == eDataLinkList) {
                void* slot = object->GetValueAddress(field);
                if (!slot) continue;
                // The children go in list order. The list is taken out while they do: each
                // would otherwise erase its link from the front, moving all the others up.
                TLinkList taken;
                taken.swap(*static_cast<TLinkList*>(slot));
                TLinkList kept;
                // For a list of A (owned), B (not owned) and C (owned, but its object cannot be
                // found), A is deleted while B and C end up in kept, in that order.
                for (const TLink& link : taken) {
                    TQuelvarineObject* child =
                        link.IsOwned() && !link.IsEmpty() ? GetObject(link.GetTarget()) : nullptr;
                    if (child)
                        DeleteObject(child, false, release);
                    else
                        kept.push_back(link);
                }
                // What no deletion took stays, for the table's removal to unregister.
                TLinkList& links = *static_cast<TLinkList*>(object->GetValueAddress(field));
                // Links that entered the list during the deletions follow the kept ones instead of
                // being lost in the swap.
                kept.insert(kept.end(), links.begin(), links.end());
                links.swap(kept);
            }
        }
    }
    TTable* table = GetTable(object->GetId().table);
    return table && table->RemoveObject(object, release);
}

// Hands just this object to its table. Unlike DeleteObject, this method neither visits owned
// children nor sets the modified flag.
bool TQuelvarine::RemoveObject(const TQelObjRef& object) {
    if (!object.Get()) return false;
    TTable* table = GetTable(object->GetId().table);
    return table && table->RemoveObject(object.Get(), true);
}

// The game object is created once and reused; later calls only reset it. It must exist before
// ClearAllObjects, which skips a null one.
bool TQuelvarine::NewProject() {
    if (!gameObject) gameObject = TQuelvarineObject::Create(1, 1, -1, this, gameGroup);
    ClearAllObjects();
    fileName.clear();
    modified = false;
    return true;
}

// Needs a non-null gameObject, which both callers check. The group's field selection is set before
// the values are reset.
void TQuelvarine::ResetGameObject() {
    gameGroup->SelectFields(0, false, false);
    gameObject->Reset();
}

void TQuelvarine::ClearAllObjects() {
    // While this is set, DeleteObject refuses to run, so clearing the tables cannot set off
    // deletions object by object. The registry is emptied after the tables, and normal deletion is
    // allowed again at the end.
    closing = true;
    if (gameObject) ResetGameObject();
    for (TTable* table : tablesInOrder)
        table->Clear();
    backReferences.Clear();
    closing = false;
}

// Swaps rather than copies, so source ends up with the former content and releases it when
// destroyed. The file name and the modified flag are not exchanged.
void TQuelvarine::AdoptContent(TQuelvarine& source) {
    // Equal layouts let the values of each object stay where they are.
    SelectFileVersion(source.GetSelectedFileVersion());
    if (gameObject && source.gameObject) gameObject->SwapValuesWith(*source.gameObject);
    // Tables are paired by position, not by id, so both projects must have added their tables in
    // the same order.
    for (size_t i = 0; i < tablesInOrder.size() && i < source.tablesInOrder.size(); ++i)
        tablesInOrder[i]->SwapObjects(*source.tablesInOrder[i]);
    backReferences.Swap(source.backReferences);
    std::swap(parentRecords, source.parentRecords);
    std::swap(projectType, source.projectType);
    std::swap(revision, source.revision);
}

void TQuelvarine::ClearTable(int32_t tableId) {
    if (TTable* table = GetTable(tableId)) table->ClearIfSavegameOnly();
}

// Leaves the game object and the registry alone; each table decides for itself whether it is
// savegame-only.
void TQuelvarine::ClearAllTables() {
    for (TTable* table : tablesInOrder)
        table->ClearIfSavegameOnly();
}

// The game object belongs to no table and needs its own call. FreeExtraValues walks the same
// objects to undo this.
void TQuelvarine::AllocateExtraValues() {
    if (gameObject) gameObject->AllocateSecondBlock();
    for (TTable* table : tablesInOrder)
        table->CreateSecondBlocks();
}

void TQuelvarine::FreeExtraValues() {
    if (gameObject) gameObject->FreeSecondBlock();
    for (TTable* table : tablesInOrder)
        table->FreeSecondBlocks();
}
