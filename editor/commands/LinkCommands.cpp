// LinkCommands: the shared argument reading, the owning-link guard and the two mirrored edits.
#include "editor/commands/LinkCommands.h"

#include "data/model/DataTypeCode.h"
#include "data/model/TQelObjRef.h"
#include "editor/commands/CommandContext.h"
#include "editor/commands/ObjectLabels.h"
#include "editor/objects/FieldHelpers.h"
#include "editor/objects/LinkNotifiers.h"
#include "editor/objects/TQelLink.h"
#include "lua/ObjectPaths.h"
#include "lua/TScriptValue.h"
#include "platform/MessageLog.h"

namespace {

// Both the parent and the parent's field must match: an object owned through one field may still
// be linked plainly from another field of the same owner. Unset references and the any-object are
// ruled out before the parent is asked for.
bool OwnsThroughField(const TQelObjRef& owner, int32_t fieldId, const TQelObjRef& object) {
    return object.IsSet() && !object.IsAnyObject() && object.GetParent() == owner &&
           object.GetParentField() == fieldId;
}

} // namespace

// Only ids are stored, not object references, so each execution and undo looks the objects up
// afresh. A linked object that does not exist is not noticed here but in Resolve.
bool LinkCommand::ReadArguments(const char16_t* labelKey, const char16_t* noOwnerMessage) {
    TScriptValue argument;
    GetArgument(0, argument);
    fieldId = argument.GetInt();
    GetObjectArgument(1, linkedId);
    if (!GetObjectArgument(2, ownerId)) {
        // The owner argument is optional and falls back to the selected object; an id of -1 means
        // nothing is selected.
        ownerId = SelectedObjectId();
        if (ownerId.id == -1) {
            QEL_LOG(LOG_WARNING, noOwnerMessage);
            return false;
        }
    }
    flush = GetFlushFlag();
    SetUndoLabel(labelKey, GetObjectLabelText(linkedId), GetFieldLabelText(fieldId),
                 GetObjectLabelText(ownerId));
    return true;
}

// Runs before every change, undo and redo included, so the ownership test uses the state at that
// moment and not the one at the first execution.
bool LinkCommand::Resolve(const char16_t* missingFormat, TQelObjRef& owner, TQelObjRef& linked) const {
    if (!ResolveCommandObject(ownerId, owner, true)) {
        QEL_LOG(LOG_ERROR, missingFormat, wxString(ownerId.ToText()));
        return false;
    }
    if (!ResolveCommandObject(linkedId, linked, true)) {
        QEL_LOG(LOG_ERROR, missingFormat, wxString(linkedId.ToText()));
        return false;
    }
    // A link field loses whatever it holds, so its present target counts too.
    const TQelObjRef held = owner.GetFieldType(fieldId) == eDataLink ? owner.GetLink(fieldId) : TQelObjRef();
    // If a link field holds an object it owns, adding a link to some other object is refused as
    // well, because the new link would push the owned one out. For a list field held stays empty
    // and just the linked object is tested.
    if (OwnsThroughField(owner, fieldId, linked) || OwnsThroughField(owner, fieldId, held)) {
        wxString fieldName;
        QEL_LOG(LOG_ERROR, u"%s: field V%s of \"%s\" owns '%s'; use createObject or deleteObject.",
                wxString(GetName()), FieldNameById(fieldName, fieldId), owner.GetName().ToWxString(),
                wxString(linkedId.ToText()));
        return false;
    }
    return true;
}

// One routine serves four cases. Executing addLink passes adding true and undoing false, and its
// undo false and true; executing removeLink passes false and false, and its undo true and true.
bool LinkCommand::Edit(bool adding, bool undoing, const char16_t* missingFormat,
                       const char16_t* failureFormat) {
    // The flush mirrors the edit: it comes before the change on execution and after it on undo, so
    // notifications already waiting are delivered ahead of a new change.
    if (flush && !undoing) FlushLinkNotifications();
    TQelObjRef owner, linked;
    if (!Resolve(missingFormat, owner, linked)) return false;
    if (!(adding ? owner.AddLink(fieldId, linked, true) : owner.RemoveLink(fieldId, linked, true))) {
        wxString fieldName;
        QEL_LOG(LOG_ERROR, failureFormat, wxString(GetObjectIdText(linked)),
                FieldNameById(fieldName, fieldId), owner.GetName().ToWxString());
        return false;
    }
    // Reached only after the link was really added or removed, so a refused edit reports no
    // change.
    QelObjectChanged(owner, fieldId, nullptr);
    if (flush && undoing) FlushLinkNotifications();
    return true;
}

bool CmdAddLink::Prepare() {
    if (!ReadArguments(u"CmdAddLink%s%s%s",
                       u"Can't execute 'addLink', there is no currently selected object."))
        return false;
    // The first execution belongs to the preparation, so a failed edit makes the preparation fail
    // too.
    return Execute();
}

bool CmdAddLink::Execute() {
    return Edit(true, false, u"addLink failed: could not find object '%s'",
                u"Failed to add link '%s' to field V%s of target-object \"%s\"");
}

bool CmdAddLink::Undo() {
    return Edit(false, true, u"addLink failed: could not find object '%s'",
                u"Undo of addLink failed: could not remove link '%s' from field V%s of target-object \"%s\"");
}

bool CmdRemoveLink::Prepare() {
    if (!ReadArguments(u"CmdRemoveLink%s%s%s",
                       u"Can't execute 'removeLink', there is no currently selected object."))
        return false;
    return Execute();
}

// The argument pair is that of CmdAddLink::Undo with undoing turned off; apart from the flush
// order and the messages, both do the same work.
bool CmdRemoveLink::Execute() {
    return Edit(false, false, u"removeLink failed: could not find object '%s'",
                u"Failed to remove link '%s' from field V%s of target-object \"%s\"");
}

bool CmdRemoveLink::Undo() {
    return Edit(true, true, u"removeLink failed: could not find object '%s'",
                u"Undo of removeLink failed: could not add link '%s' to field V%s of target-object \"%s\"");
}
