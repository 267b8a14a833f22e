// CmdDeleteObject: parking, announcing and restoring the object tree.
#include "editor/commands/CmdDeleteObject.h"

#include <algorithm>
#include <vector>

#include "data/game/TQuelvarineClipboard.h"
#include "data/model/DataTypeCode.h"
#include "data/model/TDataGroup.h"
#include "data/model/TLink.h"
#include "data/model/TQuelvarine.h"
#include "data/model/TQuelvarineObject.h"
#include "editor/commands/CommandContext.h"
#include "editor/commands/ObjectLabels.h"
#include "editor/objects/LinkNotifiers.h"
#include "editor/objects/TQelLink.h"
#include "lua/TScriptValue.h"
#include "platform/MessageLog.h"
#include "script/commands/CommandRegistry.h"

namespace {

// Past this many referring links the views are not told one by one.
constexpr size_t kMaxReferrerNotifications = 100;

TLinkList* OwnerLinkList(const TQelObjRef& parent, int32_t fieldId) {
    if (parent.IsEmpty() || parent.GetFieldType(fieldId) != eDataLinkList) return nullptr;
    return static_cast<TLinkList*>(parent->GetValueAddress(parent->GetDataGroup()->GetField(fieldId)));
}

TLinkList::iterator FindOwnedLink(TLinkList& links, const TObjectId& child) {
    return std::find_if(links.begin(), links.end(),
                        [&child](const TLink& link) { return link.IsOwned() && link.GetTarget() == child; });
}

// The position of the child's owned link in the parent's list; -1 when it is no list.
int32_t OwnedLinkPosition(const TQelObjRef& parent, int32_t fieldId, const TObjectId& child) {
    TLinkList* links = OwnerLinkList(parent, fieldId);
    if (!links) return -1;
    const auto found = FindOwnedLink(*links, child);
    return found == links->end() ? -1 : static_cast<int32_t>(found - links->begin());
}

// The store appends a restored object to its parent's list: back to where it was.
void MoveOwnedLinkTo(const TQelObjRef& parent, int32_t fieldId, const TObjectId& child, int32_t position) {
    TLinkList* links = OwnerLinkList(parent, fieldId);
    if (!links || position < 0) return;
    const auto found = FindOwnedLink(*links, child);
    if (found == links->end() || position >= found - links->begin()) return;
    std::rotate(links->begin() + position, found, found + 1);
}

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
    DeletedObjectsStore()->PushRemoved(object);
    parent = object.GetParent().GetId();
    parentField = object.GetParentField();
    parentPosition = OwnedLinkPosition(object.GetParent(), parentField, objectId);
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
    const TQelObjRef object = DeletedObjectsStore()->RestoreLast(stored, *game);
    stored = TObjectId();
    if (object.IsEmpty()) {
        QEL_LOG(LOG_ERROR, u"Undo of deleteObject failed: could not find object '%s'",
                wxString(objectId.ToText()));
        return false;
    }
    MoveOwnedLinkTo(parentObject, parentField, object.GetId(), parentPosition);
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
    if (stored.id != -1) DeletedObjectsStore()->DropLast(stored);
}
