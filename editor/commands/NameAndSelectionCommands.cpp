// NameAndSelectionCommands: renaming with the revision stamp, and the selection.
#include "editor/commands/NameAndSelectionCommands.h"

#include "data/model/TQuelvarineObject.h"
#include "editor/commands/CommandContext.h"
#include "editor/commands/ObjectLabels.h"
#include "editor/objects/LinkNotifiers.h"
#include "editor/objects/TQelLink.h"
#include "lua/TScriptValue.h"
#include "platform/MessageLog.h"

bool CmdSetName::Prepare() {
    GetObjectArgument(0, objectId);
    TScriptValue argument;
    GetArgument(1, argument);
    newName = argument.GetString();
    flush = GetFlushFlag();
    // Built before Execute renames the object, so the label holds both names: renaming Door to
    // Gate takes Door from the object and Gate from newName.
    SetUndoLabel(u"CmdSetName%s%s", GetObjectLabelText(objectId), newName);
    savedRevision = -1;
    return Execute();
}

bool CmdSetName::Execute() {
    if (flush) FlushLinkNotifications();
    TQelObjRef object;
    if (!ResolveCommandObject(objectId, object, true)) {
        QEL_LOG(LOG_ERROR, u"setName failed: could not find object '%s'", wxString(objectId.ToText()));
        return false;
    }
    // Read before SetName overwrites it, just as the revision is read before TouchLastModified;
    // each run records both anew for Undo.
    oldName = object.GetName().ToWxString();
    object.SetName(TUtf8String(newName));
    savedRevision = object.GetLastModified();
    object.TouchLastModified();
    QelObjectRenamed(object);
    return true;
}

bool CmdSetName::Undo() {
    TQelObjRef object;
    if (!ResolveCommandObject(objectId, object, true)) {
        QEL_LOG(LOG_ERROR, u"Undo of setName failed: could not find object '%s'",
                wxString(objectId.ToText()));
        return false;
    }
    object.SetName(TUtf8String(oldName));
    object.SetLastModified(savedRevision);
    QelObjectRenamed(object);
    if (flush) FlushLinkNotifications();
    return true;
}

bool CmdSelectObject::Prepare() {
    // A call without an object argument stores the none id, so Execute clears the selection.
    if (!GetObjectArgument(0, objectId)) objectId = TObjectId();
    flush = GetFlushFlag();
    SetUndoLabel(u"CmdSelectObject%s", GetObjectLabelText(objectId));
    return Execute();
}

bool CmdSelectObject::Execute() {
    if (flush) FlushLinkNotifications();
    // Must come before the assignment below, which overwrites the one shared selection that
    // commands without an object argument fall back on.
    previouslySelected = SelectedObjectId();
    SelectedObjectId() = objectId;
    return true;
}

bool CmdSelectObject::Undo() {
    // Puts the bare id back without looking the object up, so this step does not depend on the
    // object still existing.
    SelectedObjectId() = previouslySelected;
    if (flush) FlushLinkNotifications();
    return true;
}
