// ListValueCommands: the index rule, the typed list edits and their undo.
#include "editor/commands/ListValueCommands.h"

#include "data/model/DataTypeCode.h"
#include "editor/commands/CommandContext.h"
#include "editor/commands/FieldValueAcceptance.h"
#include "editor/commands/ListElementReplacement.h"
#include "editor/commands/ObjectLabels.h"
#include "editor/objects/FieldHelpers.h"
#include "editor/objects/LinkNotifiers.h"
#include "editor/objects/TQelLink.h"
#include "lua/TScriptValue.h"
#include "platform/MessageLog.h"
#include "script/commands/TArgParser.h"
#include "script/commands/TArgSyntax.h"

namespace {

// The language key of the type label of a list kind.
const char16_t* ListTypeKey(int32_t listType) {
    // These are the same list types for which ListElementKind gives a kind. A type added there
    // needs a key here too, or its undo label shows a question mark.
    switch (listType) {
    case eDataIntList:
        return u"t_int";
    case eDataFloatList:
        return u"t_float";
    case eDataStringList:
        return u"t_string";
    case eDataPathList:
        return u"t_path";
    case eDataPointList:
        return u"t_point";
    case eDataRectList:
        return u"t_rect";
    case eDataSpriteList:
        return u"t_sprite";
    case eDataBoolList:
        return u"t_bool";
    default:
        return nullptr;
    }
}

// The type label of the undo labels: the key's text, "?" for a kind without one.
wxString ListTypeText(int32_t listType) {
    const char16_t* key = ListTypeKey(listType);
    return key ? GetLanguageText(wxString(key)) : wxString(u"?");
}

// The mandatory index option; false, logged, when it is missing.
bool ReadIndexFlag(const TArgParser& parser, const char16_t* missingFormat, int32_t& index) {
    TScriptValue flag;
    if (!parser.GetFlagArgument(u"index", &flag)) {
        QEL_LOG(LOG_ERROR, missingFormat, wxString(u"index"));
        // A missing option leaves -1, which no list accepts as an index. A given index is not
        // checked against the list here, as the list may differ at each undo or redo; IndexInside
        // does that on every edit.
        index = -1;
        return false;
    }
    index = flag.GetInt();
    return true;
}

} // namespace

// Reads the field first, because its type decides how the value argument is understood.
bool CmdInsertValue::Prepare() {
    if (!ReadIndexFlag(parser, u"Flag '%s' must be specified for insertValue.", index)) return false;
    TScriptValue argument;
    GetArgument(0, argument);
    fieldId = argument.GetInt();
    const int32_t fieldType = GetFieldValueType(fieldId);
    GetArgument(1, argument);
    element = FieldValueRecord();
    // For a supported list type the argument must be accepted and also give the kind that the list
    // holds. Other field types skip this test and are refused in Execute.
    if (ListElementKind(fieldType) >= 0 &&
        (!AcceptElement(fieldType, argument, element) || element.kind != ListElementKind(fieldType))) {
        wxString fieldName;
        QEL_LOG(LOG_WARNING, u"Wrong argument type (%s) for field %s",
                wxString(TArgSyntax::GetKindName(argument.GetKind())), FieldNameById(fieldName, fieldId));
        return false;
    }
    // Marks the element as unusable, so that Execute logs the unsupported type instead of
    // inserting something.
    if (ListElementKind(fieldType) < 0) element.kind = -1;
    if (!GetObjectArgument(2, objectId)) {
        objectId = SelectedObjectId();
        if (objectId.id == -1) {
            QEL_LOG(LOG_WARNING, u"Can't execute 'insertValue', there is no currently selected object.");
            return false;
        }
    }
    flush = GetFlushFlag();
    SetUndoLabel(u"CmdInsertValue%s%s%s", ListTypeText(fieldType),
                 GetFieldLabelText(fieldId), GetObjectLabelText(objectId));
    doneKind = -1;
    return Execute();
}

bool CmdInsertValue::Execute() {
    if (flush) FlushLinkNotifications();
    // Reset at the start, so that a failed redo does not leave the command looking done and
    // undoable.
    doneKind = -1;
    TQelObjRef object;
    if (!ResolveCommandObject(objectId, object, true)) {
        QEL_LOG(LOG_ERROR, u"insertValue failed: could not find object '%s'", wxString(objectId.ToText()));
        return false;
    }
    if (element.kind < 0) {
        QEL_LOG(LOG_ERROR, u"Unsupported value-type.");
        return false;
    }
    if (!InsertListElement(object, fieldId, index, element)) return false;
    // Read before the touch, since undo has to restore the revision the object had without it.
    savedRevision = object.GetLastModified();
    object.TouchLastModified();
    QelObjectFieldAdded(object, fieldId, index);
    // Set last, after everything has succeeded; from here on Undo accepts the command.
    doneKind = element.kind;
    return true;
}

bool CmdInsertValue::Undo() {
    if (doneKind == -1) {
        QEL_LOG(LOG_ERROR, u"Can't undo 'insertValue', command has not yet been done.");
        return false;
    }
    TQelObjRef object;
    if (!ResolveCommandObject(objectId, object, true)) {
        QEL_LOG(LOG_ERROR, u"Undo of insertValue failed: could not find object '(%s)'",
                wxString(objectId.ToText()));
        return false;
    }
    // The removed value is dropped because element still holds it for a redo.
    FieldValueRecord ignored;
    if (!RemoveListElement(object, fieldId, doneKind, index, ignored)) return false;
    QelObjectFieldRemoved(object, fieldId, index);
    if (flush) FlushLinkNotifications();
    // Restored at the end, after the removal and its notifications, so that the old revision is
    // what remains.
    object.SetLastModified(savedRevision);
    doneKind = -1;
    return true;
}

// No value is read from the arguments; the removal itself supplies it for the undo.
bool CmdRemoveValue::Prepare() {
    if (!ReadIndexFlag(parser, u"Flag '%s' must be specified for removeValue.", index)) return false;
    TScriptValue argument;
    GetArgument(0, argument);
    fieldId = argument.GetInt();
    listKind = GetFieldValueType(fieldId);
    if (!GetObjectArgument(1, objectId)) {
        objectId = SelectedObjectId();
        if (objectId.id == -1) {
            QEL_LOG(LOG_WARNING, u"Can't execute 'removeValue', there is no currently selected object.");
            return false;
        }
    }
    flush = GetFlushFlag();
    SetUndoLabel(u"CmdRemoveValue%s%s%s", ListTypeText(listKind),
                 GetFieldLabelText(fieldId), GetObjectLabelText(objectId));
    savedRevision = -1;
    return Execute();
}

bool CmdRemoveValue::Execute() {
    if (flush) FlushLinkNotifications();
    // Guards a run without a known list type. Other types that cannot lose a single element pass
    // here and are refused below through ListElementKind.
    if (listKind == -1) {
        QEL_LOG(LOG_ERROR, u"Can't redo 'removeValue', no valid list type.");
        return false;
    }
    TQelObjRef object;
    if (!ResolveCommandObject(objectId, object, true)) {
        QEL_LOG(LOG_ERROR, u"Redo of removeValue failed: could not find object '(%s)'",
                wxString(objectId.ToText()));
        return false;
    }
    const int32_t elementKind = ListElementKind(listKind);
    if (elementKind < 0) {
        QEL_LOG(LOG_ERROR, u"Unsupported list-type.");
        return false;
    }
    // The element and its kind go into the command's own record, which Undo reads. A redo fills it
    // again from the current list.
    if (!RemoveListElement(object, fieldId, elementKind, index, removed)) return false;
    savedRevision = object.GetLastModified();
    object.TouchLastModified();
    QelObjectFieldRemoved(object, fieldId, index);
    return true;
}

bool CmdRemoveValue::Undo() {
    TQelObjRef object;
    if (!ResolveCommandObject(objectId, object, true)) {
        QEL_LOG(LOG_ERROR, u"removeValue failed: could not find object '%s'", wxString(objectId.ToText()));
        return false;
    }
    // The record must hold the kind this list type takes; a record still at -1, with nothing
    // stored, is refused.
    if (ListElementKind(listKind) < 0 || removed.kind != ListElementKind(listKind)) {
        QEL_LOG(LOG_ERROR, u"Unsupported value-type.");
        return false;
    }
    // Removing the last of five elements leaves four, and index 4 is then the append position, so
    // the element returns to its old place.
    if (!InsertListElement(object, fieldId, index, removed)) return false;
    QelObjectFieldAdded(object, fieldId, index);
    // The flush follows the change here, while Execute flushes before its own.
    if (flush) FlushLinkNotifications();
    object.SetLastModified(savedRevision);
    return true;
}
