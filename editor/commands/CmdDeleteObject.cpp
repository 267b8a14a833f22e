// CmdDeleteObject: parking, announcing and restoring the object tree.
#include "editor/commands/CmdDeleteObject.h"

#include <vector>

#include "data/game/TQuelvarineClipboard.h"
#include "data/model/TQuelvarine.h"
#include "editor/commands/CommandContext.h"
#include "editor/commands/ObjectLabels.h"
#include "editor/objects/LinkNotifiers.h"
#include "editor/objects/TQelLink.h"
#include "platform/MessageLog.h"
#include "script/commands/CommandRegistry.h"
#include "script/lua/TScriptValue.h"

namespace {

// Past this many referring links the views are not told one by one.
constexpr size_t kMaxReferrerNotifications = 100;

} // namespace

bool CmdDeleteObject::Prepare() {
    GetObjectArgument(0, objectId);
    flush = GetFlushFlag();
    SetUndoLabel(u"CmdDeleteObject%s", GetObjectLabelText(objectId));
    return Execute();
}

bool CmdDeleteObject::Execute() {
    // Also what an earlier deletion announced: its objects must be gone before this one is
    // parked, or the store would share them.
    FlushLinkNotifications();
    TQelObjRef object;
    // Never the game object: the flush would take the whole project with it.
    if (objectId.id < 0 || objectId.table < 0 || !ResolveCommandObject(objectId, object, false)) {
        GetCommandResult().SetBool(false);
        return true;
    }
    GetDeletedObjectsStore()->PushRemoved(object);
    parent = object.GetParent().GetId();
    parentField = object.GetParentField();
    stored = objectId;
    AnnounceObjectDeletion(object);
    return true;
}

bool CmdDeleteObject::Undo() {
    if (stored.id == -1) {
        QEL_LOG(LOG_ERROR, u"Can't undo 'deleteObject', command has not yet been done.");
        return false;
    }
    // The parked ids are free only once the announced deletion was delivered.
    FlushLinkNotifications();
    TQuelvarine* game = GetCommandGame();
    TQelObjRef parentObject;
    if (!game->GetObject(parent, parentObject)) {
        if (parent.table != -1 || parent.id < 0) {
            QEL_LOG(LOG_ERROR, u"Can't undo 'deleteObject', parent-object doesn't exist (anymore).");
            return false;
        }
        parentObject = game->GetGameObject();
    }
    const TQelObjRef object = GetDeletedObjectsStore()->RestoreLast(stored, *game);
    stored = TObjectId();
    if (object.IsEmpty()) {
        QEL_LOG(LOG_ERROR, u"Undo of deleteObject failed: could not find object '%s'",
                wxString(objectId.ToText()));
        return false;
    }
    QelObjectFieldAdded(parentObject, parentField, object, true);
    std::vector<TQelObjRef> holders;
    std::vector<int32_t> fields;
    object.GetBackReferences(holders, fields);
    if (holders.size() < kMaxReferrerNotifications)
        for (size_t i = 0; i < holders.size(); ++i)
            QelObjectChanged(holders[i], fields[i], nullptr);
    if (flush) FlushLinkNotifications();
    return true;
}

void CmdDeleteObject::Discard() {
    if (stored.id != -1) GetDeletedObjectsStore()->DropLast(stored);
}
