// MoveCommands: the checks that keep the object tree whole, the moves and their undo.
#include "editor/commands/MoveCommands.h"

#include <algorithm>
#include <vector>

#include "data/model/DataTypeCode.h"
#include "data/model/TDataGroup.h"
#include "data/model/TQuelvarine.h"
#include "data/model/TQuelvarineObject.h"
#include "editor/commands/CommandContext.h"
#include "editor/commands/ObjectLabels.h"
#include "editor/objects/FieldHelpers.h"
#include "editor/objects/LinkNotifiers.h"
#include "editor/objects/TQelLink.h"
#include "lua/TScriptValue.h"
#include "platform/MessageLog.h"

namespace {

constexpr int32_t kMoveUp = 0;
constexpr int32_t kMoveDown = 1;

// The move would leave the tree whole and could be undone: the object sits in a list of its
// parent, the new field is a list of the new parent's table that takes the object's table.
bool CanMoveTo(const TQelObjRef& object, const TQelObjRef& newParent, int32_t fieldId) {
    // The present place is checked first: an object with no parent, or held by a field that is no
    // link list, is refused, because Undo has to move it back into that list and restore its order
    // there.
    const TQelObjRef parent = object.GetParent();
    if (parent.IsEmpty() || parent.GetFieldType(object.GetParentField()) != eDataLinkList) {
        QEL_LOG(LOG_ERROR, u"moveObject failed: object '%s' is not held in a list.",
                wxString(object.GetId().ToText()));
        return false;
    }
    // A missing group, an unknown field, a field that is no link list and a list for another table
    // all end in the same refusal. A list whose targetTable is 4, for example, refuses an object
    // whose id has table 7.
    const TDataGroup* group = newParent->GetDataGroup();
    const FieldDescriptor* field = group ? group->FindField(fieldId) : nullptr;
    if (!field || field->type != eDataLinkList || field->targetTable != object.GetId().table) {
        wxString fieldName;
        QEL_LOG(LOG_ERROR, u"moveObject failed: field V%s of '%s' does not take objects of table %d.",
                FieldNameById(fieldName, fieldId), wxString(newParent.GetId().ToText()),
                object.GetId().table);
        return false;
    }
    return true;
}

// Returns the zero-based place of the id, or the list's size when the id is not in it;
// CmdMoveObject::Execute relies on that for a standBefore that is no sibling.
int32_t PositionIn(const std::vector<TQelObjRef>& list, const TObjectId& id) {
    const auto found = std::find_if(list.begin(), list.end(),
                                    [&id](const TQelObjRef& entry) { return entry.GetId() == id; });
    return static_cast<int32_t>(found - list.begin());
}

} // namespace

bool CmdMoveObject::Prepare() {
    GetObjectArgument(0, objectId);
    GetObjectArgument(1, newParent);
    TScriptValue argument;
    GetArgument(2, argument);
    fieldId = argument.GetInt();
    // With no fourth argument the id becomes the none value, which makes Execute skip the
    // reordering and leave the object at the end.
    if (!GetObjectArgument(3, standBefore)) standBefore = TObjectId();
    // Built before the move because some labels name the object's parent, which is still the old
    // one here.
    SetUndoLabel(u"CmdMoveObject%s%s%s", GetObjectLabelText(newParent), GetFieldLabelText(fieldId),
                 GetObjectLabelText(objectId));
    return Execute();
}

bool CmdMoveObject::Execute() {
    TQelObjRef object, parent;
    if (objectId.table < 0 || !ResolveCommandObject(objectId, object, false)) {
        QEL_LOG(LOG_ERROR, u"moveObject failed: could not find object '%s'", wxString(objectId.ToText()));
        return false;
    }
    if (!ResolveCommandObject(newParent, parent, true)) {
        QEL_LOG(LOG_ERROR, u"moveObject failed: could not find parent object '%s'",
                wxString(newParent.ToText()));
        return false;
    }
    if (!CanMoveTo(object, parent, fieldId)) return false;
    // The old place has to be read before MoveToParent changes it. Each run records it afresh, so
    // Undo refers to the latest move.
    oldParent = object->GetParentId();
    oldField = object.GetParentField();
    oldOrder = object.GetOrder();
    // Refused without a change for an object under itself or under its own descendant.
    if (!object.MoveToParent(parent, fieldId)) {
        QEL_LOG(LOG_ERROR, u"moveObject failed: '%s' cannot move under '%s'.", wxString(objectId.ToText()),
                wxString(newParent.ToText()));
        return false;
    }
    if (!standBefore.IsNone()) {
        std::vector<TQelObjRef> siblings;
        parent.GetLinks(fieldId, 1, siblings);
        // The difference is the number of places the object has to climb. In [a, b, c, x] with
        // standBefore b that is 3 - 1 = 2 steps, giving [a, x, b, c]. If standBefore is not among
        // the siblings, its position is the list's size, the difference is negative and the loop
        // does not run.
        const int32_t steps = PositionIn(siblings, objectId) - PositionIn(siblings, standBefore);
        for (int32_t i = 0; i < steps; ++i)
            object.Move(kMoveUp);
    }
    // A move is announced as a removal followed by an addition under the new parent; Undo sends
    // the same pair with the old parent and field.
    QelObjectBeforeDeleted(object, false);
    QelObjectFieldAdded(parent, fieldId, object, true);
    return true;
}

bool CmdMoveObject::Undo() {
    TQelObjRef object, parent;
    if (!ResolveCommandObject(objectId, object, false)) {
        QEL_LOG(LOG_ERROR, u"Undo of moveObject failed: could not find object '%s'",
                wxString(objectId.ToText()));
        return false;
    }
    if (!ResolveCommandObject(oldParent, parent, true)) {
        QEL_LOG(LOG_ERROR, u"Undo of moveObject failed: could not find object '%s'",
                wxString(oldParent.ToText()));
        return false;
    }
    if (!object.MoveToParent(parent, oldField)) return false;
    object->SetOrder(oldOrder);
    QelObjectBeforeDeleted(object, false);
    QelObjectFieldAdded(parent, oldField, object, true);
    return true;
}

bool CmdChangeOrder::Prepare() {
    TScriptValue argument;
    GetArgument(0, argument);
    const wxString direction = argument.GetString();
    std::string lower = direction.ToUtf8();
    // Lowers only the ASCII letters A to Z by adding 32 ('U' 85 becomes 'u' 117), so "UP" and
    // "Down" are accepted; other bytes pass unchanged.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c); });
    down = lower == "down";
    up = lower == "up";
    if (!down && !up) {
        QEL_LOG(LOG_WARNING, u"Invalid order value for 'changeOrder': %s", direction);
        return false;
    }
    if (!GetObjectArgument(1, objectId)) {
        // The selection is turned into a fixed id here, so selecting something else later does not
        // change which object Undo handles.
        objectId = SelectedObjectId();
        if (objectId.id == -1) {
            QEL_LOG(LOG_WARNING, u"Can't execute 'changeOrder', there is no currently selected object.");
            return false;
        }
    }
    TScriptValue flag;
    amount = parser.GetFlagArgument(u"amount", &flag) ? flag.GetInt() : 1;
    flush = GetFlushFlag();
    SetUndoLabel(down ? u"CmdChangeOrderDown%s" : u"CmdChangeOrderUp%s", GetObjectLabelText(objectId));
    return Execute();
}

bool CmdChangeOrder::Execute() {
    // With flush set, pending notifications go out before the change here, but after it in Undo.
    if (flush) FlushLinkNotifications();
    stepsDone = 0;
    TQelObjRef object;
    if (!ResolveCommandObject(objectId, object, true)) {
        QEL_LOG(LOG_ERROR, u"changeOrder failed: could not find object '%s'", wxString(objectId.ToText()));
        return false;
    }
    // Only accepted moves count: with amount 5 and two accepted moves stepsDone is 2, and Undo
    // goes back two places, not five. An amount of zero or less moves nothing and still succeeds.
    for (int32_t i = 0; i < amount; ++i)
        if (object.Move(down ? kMoveDown : kMoveUp)) ++stepsDone;
    if (stepsDone > 0) {
        if (down)
            QelObjectMovedDown(object.GetParent(), object.GetParentField(), object, stepsDone);
        else
            QelObjectMovedUp(object.GetParent(), object.GetParentField(), object, stepsDone);
        // The revision must be read before TouchLastModified changes it. When no step was made it
        // is not stored, and Undo returns before it would use it.
        savedRevision = object.GetLastModified();
        object.TouchLastModified();
    }
    return true;
}

bool CmdChangeOrder::Undo() {
    TQelObjRef object;
    if (!ResolveCommandObject(objectId, object, true)) {
        QEL_LOG(LOG_ERROR, u"Undo of changeOrder failed: could not find object '%s'",
                wxString(objectId.ToText()));
        return false;
    }
    if (stepsDone == 0) return true;
    int32_t undone = 0;
    while (undone < stepsDone && object.Move(down ? kMoveUp : kMoveDown))
        ++undone;
    object.SetLastModified(savedRevision);
    if (undone < stepsDone) {
        QEL_LOG(LOG_ERROR, u"Undo change order of object \"%s\" failed", object.GetName().ToWxString());
        return false;
    }
    // Reached only when every step was taken back, so stepsDone is the exact distance to announce,
    // in the direction opposite to Execute's.
    if (down)
        QelObjectMovedUp(object.GetParent(), object.GetParentField(), object, stepsDone);
    else
        QelObjectMovedDown(object.GetParent(), object.GetParentField(), object, stepsDone);
    if (flush) FlushLinkNotifications();
    return true;
}
