// ObjectCreationCommand: undo, redo and discard through the store of undone objects.
#include "editor/commands/ObjectCreationCommand.h"

#include "data/game/TQuelvarineClipboard.h"
#include "editor/commands/CommandContext.h"
#include "editor/objects/LinkNotifiers.h"
#include "editor/objects/TQelLink.h"
#include "lua/TScriptValue.h"
#include "platform/MessageLog.h"
#include "script/commands/CommandRegistry.h"

bool ObjectCreationCommand::Undo() {
    if (made.id == -1) {
        QEL_LOG(LOG_ERROR, u"Can't undo '%s', command has not yet been done.", wxString(GetName()));
        return false;
    }
    // Deletions announced earlier must be done before this object's tree is parked.
    FlushLinkNotifications();
    TQelObjRef object;
    if (!ResolveCommandObject(made, object, false)) {
        QEL_LOG(LOG_ERROR, u"Can't undo '%s', object does not exist (anymore).", wxString(GetName()));
        return false;
    }
    AnnounceObjectDeletion(object);
    stored = made;
    UndoneObjectsStore()->PushRemoved(object);
    restored = true;
    // Nothing selected before means nothing selected again.
    TQelObjRef selected;
    if (previouslySelected.id < 0)
        SelectedObjectId() = TObjectId();
    else if (ResolveCommandObject(previouslySelected, selected, true))
        SelectedObjectId() = selected.GetId();
    else
        QEL_LOG(LOG_WARNING, u"Could not restore previously selected object.");
    if (flush) FlushLinkNotifications();
    made = TObjectId();
    return true;
}

void ObjectCreationCommand::Discard() {
    if (restored && !stored.IsNone()) UndoneObjectsStore()->DropLast(stored);
}

TQelObjRef ObjectCreationCommand::RestoreParked() {
    // The parked object's id may still be taken by its announced, not yet delivered deletion.
    FlushLinkNotifications();
    const TQelObjRef object = UndoneObjectsStore()->RestoreLast(stored, *GetCommandGame());
    stored = TObjectId();
    restored = false;
    return object;
}

void ObjectCreationCommand::Made(const TQelObjRef& object) {
    made = object.GetId();
    previouslySelected = SelectedObjectId();
    SelectedObjectId() = made;
    GetCommandResult().SetObject(object);
}
