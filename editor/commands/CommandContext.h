// CommandContext: the state the editor's commands share: the selected object, the two stores
// of removed objects, and the rules by which commands find their objects and fields.
#pragma once

#include <cstddef>
#include <cstdint>

#include "data/model/TQelObjRef.h"
#include "files/TObjectId.h"

class TQuelvarine;
class TQuelvarineClipboard;

// The project the commands edit.
TQuelvarine* GetCommandGame();
// The object that commands without an object argument use; (-1,-1) for none.
TObjectId& SelectedObjectId();
// Objects that deleteObject took away, while it is done.
TQuelvarineClipboard* GetDeletedObjectsStore();
// Objects that an undone creation took away, while it is undone.
TQuelvarineClipboard* GetUndoneObjectsStore();
void CreateObjectStores();
void DeleteObjectStores();

// An id below 0 is the game object when allowed (else false); table -1 is the game object;
// otherwise the object must exist.
bool ResolveCommandObject(const TObjectId& id, TQelObjRef& out, bool gameAllowed);
// The first field of the parent table whose links go to the child table.
bool FindLinkFieldForTable(int32_t parentTable, int32_t childTable, int32_t& fieldId);
// Parked objects come back one by one at the end of their parent's list, the last parked
// first: turns the last count links of the list back into the order they were parked in.
void ReverseLastLinks(const TQelObjRef& parent, int32_t fieldId, size_t count);
