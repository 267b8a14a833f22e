// CommandContext: the state the editor's commands share: the selected object, the two stores
// of removed objects, and the rules by which commands find their objects and fields.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "data/model/TQelObjRef.h"
#include "files/TObjectId.h"

class TQuelvarine;
class TQuelvarineClipboard;

// The project the commands edit.
TQuelvarine* GetCommandGame();
// The object that commands without an object argument use; (-1,-1) for none.
TObjectId& SelectedObjectId();
// Objects that deleteObject took away, while it is done.
TQuelvarineClipboard* DeletedObjectsStore();
// Objects that an undone creation took away, while it is undone.
TQuelvarineClipboard* UndoneObjectsStore();
void CreateObjectStores();
void DeleteObjectStores();

// An id below 0 is the game object when allowed (else false); table -1 is the game object;
// otherwise the object must exist.
bool ResolveCommandObject(const TObjectId& id, TQelObjRef& out, bool gameAllowed);
// The first field of the parent table whose links go to the child table.
bool FindLinkFieldForTable(int32_t parentTable, int32_t childTable, int32_t& fieldId);
// Undo of a paste: parks the pasted objects in order in the store of undone objects (their
// deletion announced, delivered after each one with flush); false, logged, at the first that
// is gone, the ones before it staying parked. anyParked tells whether the store holds some.
bool ParkPastedObjects(const std::vector<TObjectId>& pasted, std::vector<TObjectId>& parked, bool& anyParked,
                       bool flush);
// Redo of a paste: puts the parked objects back (the store gives the last parked first) with
// their links at the end of the parent's list in the order they were pasted; empties parked.
std::vector<TQelObjRef> RestorePastedObjects(std::vector<TObjectId>& parked, const TQelObjRef& parent,
                                             int32_t fieldId);
