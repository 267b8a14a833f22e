// CmdClearValue: the empty value per field type and the restore of the saved one.
#include "editor/commands/CmdClearValue.h"

#include <vector>

#include "data/model/DataTypeCode.h"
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

// Resets one field of one object to its empty value and can put the former value back. Prepare
// settles which field and object are meant and runs Execute, which turns away owning links, starts
// a fresh record and has Clear save the old value and write the empty one in a single step. The
// record's kind is the field's type; Clear and Undo both choose their setter by it, so it has to
// be set before Clear runs. The object is held by id and looked up again on each run and each
// undo.
constexpr int32_t kClearMode = TQuelvarineObject::kStoreAndNotify;

// In these two link lists an entry without an object keeps its place when undo rebuilds the list;
// in other lists such entries are dropped.
bool KeepsEntriesWithoutObject(int32_t fieldId) {
    return fieldId == TQuelvarineObject::kFieldComponentLinks ||
           fieldId == TQuelvarineObject::kFieldConditionConditions;
}

// Ownership is read from the child's side, and both parent and parent field must match. A link to
// a child that the same object owns through another field is therefore a plain reference and may
// be cleared.
bool IsOwnedThrough(const TQelObjRef& owner, int32_t fieldId, const TQelObjRef& object) {
    return object.IsSet() && !object.IsAnyObject() && object.GetParent() == owner &&
           object.GetParentField() == fieldId;
}

// The field holds a link by which the object owns another object.
bool HoldsOwningLink(const TQelObjRef& object, int32_t fieldId, int32_t type) {
    if (type == eDataLink) return IsOwnedThrough(object, fieldId, object.GetLink(fieldId));
    if (type != eDataLinkList) return false;
    std::vector<TQelObjRef> links;
    object.GetLinks(fieldId, 0, links);
    // One owned entry is enough to refuse the whole list, even if the other entries are plain
    // references.
    for (const TQelObjRef& link : links)
        if (IsOwnedThrough(object, fieldId, link)) return true;
    return false;
}

// (-1,-1) no object; (-2,-2) the any-object; a negative id or table -1 the game object.
bool ResolveSavedTarget(const TObjectId& id, TQelObjRef& out) {
    // Reset first, so that the "no object" case can return success with an empty reference: having
    // had no link is a valid saved state, not a failed lookup.
    out.Reset();
    if (id.IsNone()) return true;
    // Tested before the general lookup, because (-2,-2) also has a negative id and would otherwise
    // be taken for the game object.
    if (id == kAnyObjectId) {
        out = GetCommandGame()->GetAnyObject();
        return true;
    }
    return ResolveCommandObject(id, out, true);
}

} // namespace

bool CmdClearValue::Prepare() {
    TScriptValue argument;
    GetArgument(0, argument);
    fieldId = argument.GetInt();
    if (!GetObjectArgument(1, objectId)) {
        // The selection is turned into an id here once, so a later undo or redo acts on the same
        // object even if something else is selected by then.
        objectId = SelectedObjectId();
        if (objectId.id == -1) {
            QEL_LOG(LOG_WARNING, u"Can't execute 'clearValue', there is no currently selected object.");
            return false;
        }
    }
    flush = GetFlushFlag();
    SetUndoLabel(u"CmdClearValue%s%s", GetFieldLabelText(fieldId), GetObjectLabelText(objectId));
    return Execute();
}

// Each case must read before it writes; the other way round the record would hold the empty value
// and undo would restore nothing.
bool CmdClearValue::Clear(const TQelObjRef& object) {
    switch (saved.kind) {
    case eDataBool:
        saved.boolean = object.GetBool(fieldId);
        return object.SetBool(fieldId, false, kClearMode);
    case eDataInt:
        saved.integer = object.GetInt(fieldId);
        // The empty integer is -1, not 0: a field holding 7 is saved as 7 and then reads -1.
        return object.SetInt(fieldId, -1, kClearMode);
    case eDataString:
        saved.text = object.GetUtf8String(fieldId).ToWxString();
        return object.SetString(fieldId, TUtf8String(), kClearMode);
    case eDataPath:
        saved.text = object.GetUtf8String(fieldId).ToWxString();
        return object.SetPath(fieldId, wxString(), kClearMode);
    case eDataRectList:
        object.GetRectList(fieldId, saved.Lists().rects);
        return object.SetRectList(fieldId, {}, kClearMode);
    case eDataSpriteList:
        object.GetSpriteList(fieldId, saved.Lists().sprites);
        return object.SetSpriteList(fieldId, {}, kClearMode);
    case eDataPointList:
        object.GetPointList(fieldId, saved.Lists().points);
        return object.SetPointList(fieldId, {}, kClearMode);
    case eDataPoint:
        saved.point = object.GetPoint(fieldId);
        return object.SetPoint(fieldId, wxPoint(-1, -1), kClearMode);
    case eDataRect:
        saved.rect = object.GetRect(fieldId);
        return object.SetRect(fieldId, TRect(), kClearMode);
    case eDataSprite:
        saved.Lists().sprite = object.GetSprite(fieldId);
        return object.SetSprite(fieldId, TSprite(), kClearMode);
    case eDataLink: {
        // The any-link is kept as such, so undo gives it back.
        const TQelObjRef target = object.GetLink(fieldId);
        // Three states are told apart: the any-object by its special id, no link by a default id,
        // and a real target by its own id. The any-object is tested first so that it never reaches
        // GetId.
        saved.link = target.IsAnyObject() ? kAnyObjectId : target.IsEmpty() ? TObjectId() : target.GetId();
        return object.StoreEmptyLink(fieldId, true);
    }
    case eDataLinkList: {
        std::vector<TQelObjRef> links;
        object.GetLinks(fieldId, 0, links);
        saved.Lists().links.clear();
        for (const TQelObjRef& link : links)
            saved.Lists().links.push_back(link.IsEmpty() ? TObjectId() : link.GetId());
        return object.SetLinks(fieldId, {}, true);
    }
    default:
        // A type without a case counts as success with nothing written; Undo's default branch
        // matches this by writing nothing either.
        return true;
    }
}

bool CmdClearValue::Execute() {
    if (flush) FlushLinkNotifications();
    TQelObjRef object;
    if (!ResolveCommandObject(objectId, object, true)) {
        QEL_LOG(LOG_ERROR, u"clearValue failed: could not find object '%s'", wxString(objectId.ToText()));
        return false;
    }
    const int32_t type = object.GetFieldType(fieldId);
    // Checked before the record is reset, so a refused call leaves both the field and the earlier
    // record as they were.
    if (HoldsOwningLink(object, fieldId, type)) {
        wxString fieldName;
        QEL_LOG(LOG_ERROR, u"clearValue: field V%s of object \"%s\" owns its objects; use deleteObject.",
                FieldNameById(fieldName, fieldId), object.GetName().ToWxString());
        return false;
    }
    // A fresh record also resets the saved link, which Undo resolves for every kind; an id left
    // from an earlier run could make the undo of a plain number fail.
    saved = FieldValueRecord();
    saved.kind = type;
    if (!Clear(object)) {
        wxString fieldName;
        QEL_LOG(LOG_ERROR, u"clearValue: failed to clear field V%s of object \"%s\"",
                FieldNameById(fieldName, fieldId), object.GetName().ToWxString());
        return false;
    }
    QelObjectChanged(object, fieldId, nullptr);
    return true;
}

bool CmdClearValue::Undo() {
    TQelObjRef object;
    if (!ResolveCommandObject(objectId, object, true)) {
        QEL_LOG(LOG_ERROR, u"Undo of clearValue failed: could not find object '%s'",
                wxString(objectId.ToText()));
        return false;
    }
    TQelObjRef target;
    // Done before any write, so a linked object that can't be found stops the undo with the field
    // untouched. For kinds other than a single link the id is still the default one and resolves
    // to no object.
    if (!ResolveSavedTarget(saved.link, target)) {
        QEL_LOG(LOG_ERROR, u"Undo of clearValue failed: could not find linked object '%s'",
                wxString(saved.link.ToText()));
        return false;
    }
    switch (saved.kind) {
    case eDataBool:
        object.SetBool(fieldId, saved.boolean, kClearMode);
        break;
    case eDataInt:
        object.SetInt(fieldId, saved.integer, kClearMode);
        break;
    case eDataString:
        object.SetString(fieldId, TUtf8String(saved.text), kClearMode);
        break;
    case eDataPath:
        object.SetPath(fieldId, saved.text, kClearMode);
        break;
    case eDataRectList:
        object.SetRectList(fieldId, saved.Lists().rects, kClearMode);
        break;
    case eDataSpriteList:
        object.SetSpriteList(fieldId, saved.Lists().sprites, kClearMode);
        break;
    case eDataPointList:
        object.SetPointList(fieldId, saved.Lists().points, kClearMode);
        break;
    case eDataPoint:
        object.SetPoint(fieldId, saved.point, kClearMode);
        break;
    case eDataRect:
        object.SetRect(fieldId, saved.rect, kClearMode);
        break;
    case eDataSprite:
        object.SetSprite(fieldId, saved.Lists().sprite, kClearMode);
        break;
    case eDataLink:
        if (target.IsAnyObject())
            object.SetLinkAny(fieldId, true);
        else
            object.AddLink(fieldId, target, true);
        break;
    case eDataLinkList: {
        std::vector<TQelObjRef> links;
        for (const TObjectId& id : saved.Lists().links) {
            TQelObjRef link;
            // With saved entries A, none, B, a component-links field gets three entries back and
            // an ordinary list gets A and B. An id that no longer resolves is left out in both
            // cases.
            if (id.IsNone()) {
                if (KeepsEntriesWithoutObject(fieldId)) links.push_back(link);
            } else if (ResolveCommandObject(id, link, true)) {
                links.push_back(link);
            }
        }
        object.SetLinks(fieldId, links, true);
        break;
    }
    default:
        break;
    }
    QelObjectChanged(object, fieldId, nullptr);
    // Here the flush comes last, so it covers the change just announced; in Execute it comes first
    // and covers only what was waiting before.
    if (flush) FlushLinkNotifications();
    return true;
}
