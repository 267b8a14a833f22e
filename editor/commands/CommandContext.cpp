// CommandContext: the shared state lives from the registration of the commands to shutdown.
#include "editor/commands/CommandContext.h"

#include "data/game/TQuelvarineClipboard.h"
#include <algorithm>

#include "data/model/DataTypeCode.h"
#include "data/model/TDataGroup.h"
#include "data/model/TLink.h"
#include "data/model/TQuelvarine.h"
#include "data/model/TQuelvarineObject.h"
#include "editor/objects/LinkNotifiers.h"
#include "editor/objects/TQelLink.h"
#include "platform/MessageLog.h"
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

TQuelvarineClipboard* DeletedObjectsStore() {
    return deletedObjectsStore;
}

TQuelvarineClipboard* UndoneObjectsStore() {
    return undoneObjectsStore;
}

// Overwrites both pointers without deleting what they held, so each call needs a
// DeleteObjectStores before the next one.
void CreateObjectStores() {
    selectedObjectId = TObjectId();
    deletedObjectsStore = new TQuelvarineClipboard;
    undoneObjectsStore = new TQuelvarineClipboard;
}

// The pointers are cleared as well, so the accessors return null from here until the stores are
// created again.
void DeleteObjectStores() {
    delete deletedObjectsStore;
    deletedObjectsStore = nullptr;
    delete undoneObjectsStore;
    undoneObjectsStore = nullptr;
    selectedObjectId = TObjectId();
}

bool ResolveCommandObject(const TObjectId& id, TQelObjRef& out, bool gameAllowed) {
    // Emptied first, so a caller never sees an earlier object after a failure that comes before
    // the lookup.
    out.Reset();
    TQuelvarine* game = GetCommandGame();
    if (!game) return false;
    if (id.id < 0) {
        if (gameAllowed) out = game->GetGameObject();
        return gameAllowed;
    }
    // This case doesn't ask gameAllowed: table -1 with id 5 gives the game object even when it is
    // false, while id -1 is then refused.
    if (id.table == -1) {
        out = game->GetGameObject();
        return true;
    }
    return game->GetObject(id, out);
}

// Takes the first match in the order of the group's fields; fieldId stays untouched when there is
// none or the group doesn't exist.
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

bool ParkPastedObjects(const std::vector<TObjectId>& pasted, std::vector<TObjectId>& parked, bool& anyParked,
                       bool flush) {
    // Deletions announced earlier must be done before these objects are parked.
    FlushLinkNotifications();
    for (const TObjectId& id : pasted) {
        TQelObjRef object;
        if (!ResolveCommandObject(id, object, false)) {
            QEL_LOG(LOG_ERROR, u"Can't undo 'pasteObjects', object does not exist (anymore).");
            return false;
        }
        AnnounceObjectDeletion(object);
        // Recorded in step with the push to the store, because RestorePastedObjects walks this
        // list backwards and expects the store to hold the same order.
        parked.push_back(id);
        UndoneObjectsStore()->PushRemoved(object);
        anyParked = true;
        if (flush) FlushLinkNotifications();
    }
    return true;
}

std::vector<TQelObjRef> RestorePastedObjects(std::vector<TObjectId>& parked, const TQelObjRef& parent,
                                             int32_t fieldId) {
    // Parked ids may still be taken by their announced, not yet delivered deletion.
    FlushLinkNotifications();
    std::vector<TQelObjRef> restored;
    for (auto id = parked.rbegin(); id != parked.rend(); ++id) {
        const TQelObjRef object = UndoneObjectsStore()->RestoreLast(*id, *GetCommandGame());
        // Parked A, B, C come back as C, B, A; inserting each at the front makes the returned
        // vector A, B, C again. Objects that could not be restored are left out.
        if (object.IsSet()) restored.insert(restored.begin(), object);
    }
    parked.clear();
    // Each came back at the end of the list, the last parked first.
    if (parent.IsEmpty() || parent.GetFieldType(fieldId) != eDataLinkList) return restored;
    auto& links =
        *static_cast<TLinkList*>(parent->GetValueAddress(parent->GetDataGroup()->GetField(fieldId)));
    // With three restored, the list ends in C, B, A and only these last three links are turned
    // round; links before them keep their places. The size test keeps the start of the range
    // inside the list.
    if (restored.size() <= links.size())
        std::reverse(links.end() - static_cast<std::ptrdiff_t>(restored.size()), links.end());
    return restored;
}
