// CommandContext: the shared state lives from the registration of the commands to shutdown.
#include "editor/commands/CommandContext.h"

#include "data/game/TQuelvarineClipboard.h"
#include <algorithm>

#include "data/model/DataTypeCode.h"
#include "data/model/TDataGroup.h"
#include "data/model/TLink.h"
#include "data/model/TQuelvarine.h"
#include "data/model/TQuelvarineObject.h"
#include "script/commands/CommandSystem.h"

namespace {

TObjectId selectedObjectId;
TQuelvarineClipboard* deletedObjectsStore = nullptr;
TQuelvarineClipboard* undoneObjectsStore = nullptr;

} // namespace

TQuelvarine* GetCommandGame() {
    return GetCommandProject();
}

TObjectId& SelectedObjectId() {
    return selectedObjectId;
}

TQuelvarineClipboard* GetDeletedObjectsStore() {
    return deletedObjectsStore;
}

TQuelvarineClipboard* GetUndoneObjectsStore() {
    return undoneObjectsStore;
}

void CreateObjectStores() {
    selectedObjectId = TObjectId();
    deletedObjectsStore = new TQuelvarineClipboard;
    undoneObjectsStore = new TQuelvarineClipboard;
}

void DeleteObjectStores() {
    delete deletedObjectsStore;
    deletedObjectsStore = nullptr;
    delete undoneObjectsStore;
    undoneObjectsStore = nullptr;
    selectedObjectId = TObjectId();
}

bool ResolveCommandObject(const TObjectId& id, TQelObjRef& out, bool gameAllowed) {
    out.Reset();
    TQuelvarine* game = GetCommandGame();
    if (!game) return false;
    if (id.id < 0) {
        if (gameAllowed) out = game->GetGameObject();
        return gameAllowed;
    }
    if (id.table == -1) {
        out = game->GetGameObject();
        return true;
    }
    return game->GetObject(id, out);
}

bool FindLinkFieldForTable(int32_t parentTable, int32_t childTable, int32_t& fieldId) {
    TQuelvarine* game = GetCommandGame();
    TDataGroup* group = game ? game->GetDataGroup(parentTable) : nullptr;
    if (!group) return false;
    for (const FieldDescriptor& field : group->GetFields()) {
        if (field.targetTable == childTable) {
            fieldId = field.id;
            return true;
        }
    }
    return false;
}

void ReverseLastLinks(const TQelObjRef& parent, int32_t fieldId, size_t count) {
    if (parent.IsEmpty() || parent.GetFieldType(fieldId) != eDataLinkList) return;
    auto& links =
        *static_cast<TLinkList*>(parent->GetValueAddress(parent->GetDataGroup()->GetField(fieldId)));
    if (count > links.size()) return;
    std::reverse(links.end() - static_cast<std::ptrdiff_t>(count), links.end());
}
