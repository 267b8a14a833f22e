// CmdSetValue: the value checks by field type, the typed writes and their undo.
#include "editor/commands/CmdSetValue.h"

#include "data/model/DataTypeCode.h"
#include "data/model/TQuelvarine.h"
#include "data/model/TQuelvarineObject.h"
#include "editor/commands/CommandContext.h"
#include "editor/commands/FieldValueAcceptance.h"
#include "editor/commands/ListElementReplacement.h"
#include "editor/commands/ObjectLabels.h"
#include "editor/objects/FieldHelpers.h"
#include "editor/objects/LinkNotifiers.h"
#include "editor/objects/TQelLink.h"
#include "lua/ObjectPaths.h"
#include "lua/TScriptValue.h"
#include "platform/MessageLog.h"
#include "platform/PathFunctions.h"
#include "script/commands/TArgSyntax.h"

namespace {

// Writes a checked value into a field, or into one element of a list field, and can put the old
// one back. Prepare converts the argument into newValue according to the field's type, and Execute
// hands it to WriteValue, which fills oldValue on the way. Undo sends oldValue through the same
// WriteValue without a record to fill. An oldValue kind of -1 means there is nothing to undo;
// index -1 means the whole field.
constexpr int32_t kWriteIfDifferent = TQuelvarineObject::kNotifyIfDifferent;

// (-2,-2) the any-object, (-1,-1) no object, a negative id or table -1 the game object.
bool ResolveLinkTarget(const TObjectId& id, TQelObjRef& out) {
    TQuelvarine* game = GetCommandGame();
    out.Reset();
    if (!game) return false;
    if (id == kAnyObjectId) {
        out = game->GetAnyObject();
        return true;
    }
    // No object is a valid target, used to empty a link, so it succeeds with an unset reference.
    if (id.IsNone()) return true;
    return ResolveCommandObject(id, out, true);
}

// The inverse of ResolveLinkTarget for stored links: the any-object must be tested first, so that
// it gets its special id and undo can tell it from an empty link.
TObjectId LinkTargetId(const TQelObjRef& target) {
    if (target.IsAnyObject()) return kAnyObjectId;
    return target.IsEmpty() ? TObjectId() : target.GetId();
}

// In these two fields an empty entry holds a position, so it must survive a rewrite of the list.
bool KeepsEmptyEntries(int32_t fieldId) {
    return fieldId == TQuelvarineObject::kFieldComponentLinks ||
           fieldId == TQuelvarineObject::kFieldConditionConditions;
}

std::vector<TQelObjRef> ResolveLinkList(int32_t fieldId, const std::vector<TObjectId>& ids) {
    std::vector<TQelObjRef> objects;
    for (const TObjectId& id : ids) {
        TQelObjRef object;
        // Negative ids are not looked up, since they would resolve to the game object. Ids 4, -1,
        // 9 give three entries in a component-links field, the middle one empty, and two entries
        // elsewhere. A failed lookup is treated the same way as a negative id.
        if (id.id >= 0) ResolveCommandObject(id, object, true);
        if (object.IsSet() || KeepsEmptyEntries(fieldId)) objects.push_back(object);
    }
    return objects;
}

} // namespace

bool CmdSetValue::Prepare() {
    TScriptValue flag;
    // Read before the value, because it decides whether the argument is checked as one element or
    // as the whole field.
    index = parser.GetFlagArgument(u"index", &flag) ? flag.GetInt() : -1;
    TScriptValue argument;
    GetArgument(0, argument);
    fieldId = argument.GetInt();
    const int32_t fieldType = GetFieldValueType(fieldId);
    GetArgument(1, argument);
    const bool accepted = index >= 0 ? AcceptElement(fieldType, argument, newValue)
                                     : AcceptWhole(fieldType, argument, newValue);
    wxString fieldName;
    FieldNameById(fieldName, fieldId);
    if (!accepted) {
        QEL_LOG(LOG_WARNING, u"Wrong argument type (%s) for field %s",
                wxString(TArgSyntax::GetKindName(argument.GetKind())), fieldName);
        return false;
    }
    if (!GetObjectArgument(2, objectId)) {
        // Fixed as an id now, so undo and redo don't follow a later change of selection.
        objectId = SelectedObjectId();
        if (objectId.id == -1) {
            QEL_LOG(LOG_WARNING, u"Can't execute 'setValue', there is no currently selected object.");
            return false;
        }
    }
    flush = GetFlushFlag();
    SetUndoLabel(u"CmdSetValue%s%s", GetFieldLabelText(fieldId), GetObjectLabelText(objectId));
    savedRevision = -1;
    return Execute();
}

// Serves both directions. With a record in old it is a first write or redo and saves what it
// replaces; with null it is an undo and saves nothing. The result of resolving the link is ignored
// here, so callers must have checked the link before.
bool CmdSetValue::WriteValue(const TQelObjRef& object, const FieldValueRecord& value, FieldValueRecord* old) {
    TQelObjRef target;
    ResolveLinkTarget(value.link, target);
    if (index >= 0) {
        if (value.kind != eDataLink) return SetListElement(object, fieldId, index, value, old);
        if (old) {
            // Writing no object to a link element takes the element out of the list, which undo
            // has to know. With A, B, C and index 1 the list becomes A, C.
            removedLinkElement = target.IsEmpty();
            return SetLinkListElement(object, fieldId, index, target, &old->link);
        }
        // After a removal the old link must be inserted again: putting B back at index 1 of A, C
        // gives A, B, C, whereas overwriting would give A, B and lose C.
        return removedLinkElement ? InsertLinkListElement(object, fieldId, index, target)
                                  : SetLinkListElement(object, fieldId, index, target, nullptr);
    }
    // Gives the cases below somewhere to save to during an undo, so none of them has to test old
    // for null.
    FieldValueRecord ignored;
    FieldValueRecord& previous = old ? *old : ignored;
    bool written = false;
    switch (value.kind) {
    case eDataBool:
        previous.boolean = object.GetBool(fieldId);
        written = object.SetBool(fieldId, value.boolean, kWriteIfDifferent);
        break;
    case eDataInt:
        previous.integer = object.GetInt(fieldId);
        written = object.SetInt(fieldId, value.integer, kWriteIfDifferent);
        break;
    case eDataFloat:
        previous.number = object.GetFloat(fieldId);
        written = object.SetFloat(fieldId, value.number, kWriteIfDifferent);
        break;
    case eDataString:
        previous.text = object.GetUtf8String(fieldId).ToWxString();
        written = object.SetString(fieldId, TUtf8String(value.text), kWriteIfDifferent);
        break;
    case eDataPath:
        previous.text = object.GetUtf8String(fieldId).ToWxString();
        // Only a first write or redo stops here. The old text is already saved at this point, and
        // the command still counts as done.
        if (old && previous.text == value.text) {
            QEL_LOG(LOG_WARNING, u"Path already set, nothing changed.");
            return true;
        }
        // Kept with the separators a project file reads back ('/'), so that a project saved after
        // the change and one reopened and saved again are the same bytes; an undo (no old record)
        // puts back the very text the change replaced.
        written = object.SetPath(fieldId, old ? ConvertPathStyle(ToNativePath(value.text), 1) : value.text,
                                 kWriteIfDifferent);
        break;
    case eDataPoint:
        previous.point = object.GetPoint(fieldId);
        written = object.SetPoint(fieldId, value.point, kWriteIfDifferent);
        break;
    case eDataRect:
        previous.rect = object.GetRect(fieldId);
        written = object.SetRect(fieldId, value.rect, kWriteIfDifferent);
        break;
    case eDataSprite:
        previous.Lists().sprite = object.GetSprite(fieldId);
        object.SetSprite(fieldId, value.Lists().sprite, kWriteIfDifferent);
        return true;
    case eDataLink:
        previous.link = LinkTargetId(object.GetLink(fieldId));
        written =
            target.IsAnyObject() ? object.SetLinkAny(fieldId, true) : object.AddLink(fieldId, target, true);
        break;
    case eDataLinkList: {
        std::vector<TQelObjRef> current;
        object.GetLinks(fieldId, 0, current);
        previous.Lists().links.clear();
        for (const TQelObjRef& entry : current)
            previous.Lists().links.push_back(entry.IsSet() ? entry.GetId() : TObjectId());
        written = object.SetLinks(fieldId, ResolveLinkList(fieldId, value.Lists().links), true);
        break;
    }
    case eDataRectList:
        object.GetRectList(fieldId, previous.Lists().rects);
        written = object.SetRectList(fieldId, value.Lists().rects, kWriteIfDifferent);
        break;
    case eDataSpriteList:
        object.GetSpriteList(fieldId, previous.Lists().sprites);
        written = object.SetSpriteList(fieldId, value.Lists().sprites, kWriteIfDifferent);
        break;
    case eDataPointList:
        object.GetPointList(fieldId, previous.Lists().points);
        written = object.SetPointList(fieldId, value.Lists().points, kWriteIfDifferent);
        break;
    case eDataStringList:
        object.GetStringList(fieldId, previous.Lists().strings);
        written = object.SetStringList(fieldId, value.Lists().strings, kWriteIfDifferent);
        break;
    case eDataPathList:
        object.GetPathList(fieldId, previous.Lists().strings);
        written = object.SetPathList(fieldId, value.Lists().strings, kWriteIfDifferent);
        break;
    case eDataIntList:
        object.GetIntList(fieldId, previous.Lists().integers);
        written = object.SetIntList(fieldId, value.Lists().integers, kWriteIfDifferent);
        break;
    case eDataFloatList:
        object.GetFloatList(fieldId, previous.Lists().numbers);
        written = object.SetFloatList(fieldId, value.Lists().numbers, kWriteIfDifferent);
        break;
    case eDataTextList:
        object.GetTextList(fieldId, previous.Lists().texts);
        written = object.SetTextList(fieldId, value.Lists().texts, kWriteIfDifferent);
        break;
    case eDataBoolList:
        object.GetBoolList(fieldId, previous.Lists().booleans);
        written = object.SetBoolList(fieldId, value.Lists().booleans, kWriteIfDifferent);
        break;
    // Reached by a kind without a case, before anything has been written.
    default:
        QEL_LOG(LOG_ERROR, u"Unsupported value-type.");
        return false;
    }
    if (!written)
        QEL_LOG(LOG_ERROR, u"Can't set field '%d', target-object \"%s\" doesn't contain that field?", fieldId,
                object.GetName().ToWxString());
    return written;
}

void CmdSetValue::QueueNotification(const TQelObjRef& object) {
    // A list element is announced with its index, a whole value without one; Execute and Undo both
    // come through here so that they announce alike.
    if (index >= 0)
        QelObjectChangedIdx(object, fieldId, index, nullptr);
    else
        QelObjectChanged(object, fieldId, nullptr);
}

bool CmdSetValue::Execute() {
    if (flush) FlushLinkNotifications();
    // Marks the command as not done until the very end, so a run that fails on the way can't be
    // undone with a half-filled record.
    oldValue.kind = -1;
    TQelObjRef object;
    if (!ResolveCommandObject(objectId, object, true)) {
        QEL_LOG(LOG_ERROR, u"setValue failed: could not find object '%s'", wxString(objectId.ToText()));
        return false;
    }
    TQelObjRef target;
    // Must come before WriteValue, which doesn't check this itself: a missing target would arrive
    // there as an unset reference and empty the link instead of failing.
    if (!ResolveLinkTarget(newValue.link, target)) {
        QEL_LOG(LOG_ERROR, u"setValue failed: could not find object '%s' for link target",
                wxString(newValue.link.ToText()));
        return false;
    }
    const bool elementKind =
        newValue.kind == eDataInt || newValue.kind == eDataString || newValue.kind == eDataPath ||
        newValue.kind == eDataFloat || newValue.kind == eDataPoint || newValue.kind == eDataRect ||
        newValue.kind == eDataSprite || newValue.kind == eDataLink || newValue.kind == kTextElementKind;
    // With an index the value must be of a single-element kind; booleans and whole lists are
    // turned away before the object is touched.
    if (index >= 0 && !elementKind) {
        QEL_LOG(LOG_ERROR, u"Unsupported value-type.");
        return false;
    }
    if (!WriteValue(object, newValue, &oldValue)) return false;
    // Read before the stamp is touched, so Undo can put back the earlier one and the object no
    // longer looks modified by this command.
    savedRevision = object->GetLastModified();
    object->TouchLastModified();
    QueueNotification(object);
    oldValue.kind = newValue.kind;
    return true;
}

bool CmdSetValue::Undo() {
    if (oldValue.kind == -1) {
        QEL_LOG(LOG_ERROR, u"Can't undo 'setValue', command has not yet been done.");
        return false;
    }
    TQelObjRef object;
    if (!ResolveCommandObject(objectId, object, true)) {
        QEL_LOG(LOG_ERROR, u"Undo of setValue failed: could not find object '(%s)'",
                wxString(objectId.ToText()));
        return false;
    }
    TQelObjRef target;
    if (!ResolveLinkTarget(oldValue.link, target)) {
        QEL_LOG(LOG_ERROR, u"Undo of setValue failed: could not find object '(%d,%d)' for link target",
                oldValue.link.table, oldValue.link.id);
        return false;
    }
    // Works on a copy, so that oldValue stays complete if the write fails and the undo can be
    // tried again.
    FieldValueRecord restore = oldValue;
    restore.kind = newValue.kind;
    if (!WriteValue(object, restore, nullptr)) return false;
    QueueNotification(object);
    if (flush) FlushLinkNotifications();
    // Set last, so that nothing done to the stamp by the write or by the flushed notifications
    // outlasts the undo.
    object->SetLastModified(savedRevision);
    oldValue.kind = -1;
    return true;
}

// Lets one undo cover two successive changes. If the other command wrote 2 over 1 and this one
// wrote 3 over 2, this one's undo gives 1 after the call. Only the kinds are compared, so the
// caller must see to it that both commands concern the same object, field and index.
void CmdSetValue::TakeOldValue(const CmdSetValue& other) {
    if (other.oldValue.kind == oldValue.kind) oldValue = other.oldValue;
}
