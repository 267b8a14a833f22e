// ListElementReplacement: read the whole list, change one element, write the list back.
#include "editor/commands/ListElementReplacement.h"

#include <vector>

#include "data/model/DataTypeCode.h"
#include "data/model/TQuelvarineObject.h"
#include "platform/MessageLog.h"

namespace {

// Used by the edits that work on a copy of the list. The in-place sprite edit needs another mode,
// see EditSpritesInPlace.
constexpr int32_t kElementWriteMode = TQuelvarineObject::kNotifyIfDifferent;

// The caller passes the number of valid positions, not necessarily the list size. For a list of
// three, replacing and removing pass 3 and accept 0 to 2, while inserting passes 4 and accepts 0
// to 3. An empty list therefore accepts only an insertion at 0. The error is logged here, so
// callers simply return false.
bool IndexInside(int32_t index, size_t count) {
    if (index >= 0 && static_cast<size_t>(index) < count) return true;
    QEL_LOG(LOG_ERROR, u"Index out of bounds.");
    return false;
}

// List is the container and Element what it holds; get and set are the matching accessors of
// TQelObjRef. The edit is made on a local copy, so the object's list stays unchanged until set is
// called.
template <class List, class Element>
bool ReplaceElement(const TQelObjRef& object, int32_t fieldId, int32_t index, const Element& element,
                    Element* old, int32_t (TQelObjRef::*get)(int32_t, List&) const,
                    bool (TQelObjRef::*set)(int32_t, const List&, int32_t) const) {
    List list;
    (object.*get)(fieldId, list);
    if (!IndexInside(index, list.size())) return false;
    // The old element is handed out before the write, so a caller must not rely on it when the
    // result is false.
    if (old) *old = list[index];
    list[index] = element;
    return (object.*set)(fieldId, list, kElementWriteMode);
}

// Converts between the wide text of the record and the UTF-8 of the list, and picks the path or
// string accessors. Unlike ReplaceElement, it leaves old untouched when the write is refused,
// because the previous text first goes into a local.
bool ReplaceText(const TQelObjRef& object, int32_t fieldId, int32_t index, const wxString& element,
                 wxString* old, bool path) {
    TUtf8String previous;
    const bool done =
        path ? ReplaceElement<TStringList, TUtf8String>(object, fieldId, index, TUtf8String(element),
                                                        old ? &previous : nullptr, &TQelObjRef::GetPathList,
                                                        &TQelObjRef::SetPathList)
             : ReplaceElement<TStringList, TUtf8String>(object, fieldId, index, TUtf8String(element),
                                                        old ? &previous : nullptr, &TQelObjRef::GetStringList,
                                                        &TQelObjRef::SetStringList);
    if (done && old) *old = previous.ToWxString();
    return done;
}

// Reads the whole list, lets edit change it, writes it back when edit succeeded.
template <class List, class Edit>
bool EditList(const TQelObjRef& object, int32_t fieldId, int32_t (TQelObjRef::*get)(int32_t, List&) const,
              bool (TQelObjRef::*set)(int32_t, const List&, int32_t) const, Edit edit) {
    List list;
    (object.*get)(fieldId, list);
    // When edit returns false nothing is written and the copy is dropped, so a bad index leaves
    // the object as it was.
    if (!edit(list)) return false;
    return (object.*set)(fieldId, list, kElementWriteMode);
}

// List and Element are deduced from the accessors and the element. The lambda captures by
// reference, which is fine because EditList runs it before returning.
template <class List, class Element>
bool InsertElement(const TQelObjRef& object, int32_t fieldId, int32_t index, const Element& element,
                   int32_t (TQelObjRef::*get)(int32_t, List&) const,
                   bool (TQelObjRef::*set)(int32_t, const List&, int32_t) const) {
    return EditList(object, fieldId, get, set, [&](List& list) {
        // One more position than there are elements is valid, so index 3 in a list of three
        // appends.
        if (!IndexInside(index, list.size() + 1)) return false;
        list.insert(list.begin() + index, element);
        return true;
    });
}

template <class List, class Element>
bool RemoveElement(const TQelObjRef& object, int32_t fieldId, int32_t index, Element& removed,
                   int32_t (TQelObjRef::*get)(int32_t, List&) const,
                   bool (TQelObjRef::*set)(int32_t, const List&, int32_t) const) {
    return EditList(object, fieldId, get, set, [&](List& list) {
        if (!IndexInside(index, list.size())) return false;
        // The element must be copied out before the erase, as undo puts back exactly this value.
        removed = list[index];
        list.erase(list.begin() + index);
        return true;
    });
}

// The stored sprite list of a sprite-list field, or null (then the copying path applies).
TSpriteList* StoredSprites(const TQelObjRef& object, int32_t fieldId) {
    // The type is tested before the list is asked for by reference; for any other field type the
    // null result sends the caller to the copying path.
    if (!object.IsSet() || object.GetFieldType(fieldId) != eDataSpriteList) return nullptr;
    TSpriteList* stored = nullptr;
    object->GetSpriteListRef(fieldId, stored);
    return stored;
}

// Sprite lists are edited in place: copying the whole list twice per element made loading a
// long sequence quadratic. Writing the list onto itself stores nothing, but notifies and marks
// the project modified as the copying write of a changed list does.
template <class Edit> bool EditSpritesInPlace(const TQelObjRef& object, int32_t fieldId, Edit edit) {
    TSpriteList* stored = StoredSprites(object, fieldId);
    if (!stored) return EditList(object, fieldId, &TQelObjRef::GetSpriteList, &TQelObjRef::SetSpriteList, edit);
    if (!edit(*stored)) return false;
    // By now the stored list already contains the change, so it no longer differs from the
    // argument. That is why the mode is not the notify-if-different one of the copying path.
    return object.SetSpriteList(fieldId, *stored, TQuelvarineObject::kStoreAndNotify);
}

// The lambda tests the index first and inserts last, as an edit on the stored list requires.
bool InsertSprite(const TQelObjRef& object, int32_t fieldId, int32_t index, const TSprite& sprite) {
    return EditSpritesInPlace(object, fieldId, [&](TSpriteList& list) {
        if (!IndexInside(index, list.size() + 1)) return false;
        list.insert(list.begin() + index, sprite);
        return true;
    });
}

bool RemoveSprite(const TQelObjRef& object, int32_t fieldId, int32_t index, TSprite& removed) {
    return EditSpritesInPlace(object, fieldId, [&](TSpriteList& list) {
        if (!IndexInside(index, list.size())) return false;
        // The sprite is copied out before the erase, which destroys it in the object's own list.
        removed = list[index];
        list.erase(list.begin() + index);
        return true;
    });
}

// Text lists of strings and paths hold UTF-8; the record holds the wide form.
bool InsertText(const TQelObjRef& object, int32_t fieldId, int32_t index, const wxString& text, bool path) {
    // The two branches differ only in their accessors; both convert the text to UTF-8 once.
    return path ? InsertElement(object, fieldId, index, TUtf8String(text), &TQelObjRef::GetPathList,
                                &TQelObjRef::SetPathList)
                : InsertElement(object, fieldId, index, TUtf8String(text), &TQelObjRef::GetStringList,
                                &TQelObjRef::SetStringList);
}

bool RemoveText(const TQelObjRef& object, int32_t fieldId, int32_t index, wxString& text, bool path) {
    TUtf8String removed;
    const bool done = path ? RemoveElement(object, fieldId, index, removed, &TQelObjRef::GetPathList,
                                           &TQelObjRef::SetPathList)
                           : RemoveElement(object, fieldId, index, removed, &TQelObjRef::GetStringList,
                                           &TQelObjRef::SetStringList);
    // The caller's text is set only after a successful write, so a failed removal leaves it as it
    // was.
    if (done) text = removed.ToWxString();
    return done;
}

// Gives a separate vector, so the callers below can edit it freely and write it back with
// SetLinks.
std::vector<TQelObjRef> StoredLinks(const TQelObjRef& object, int32_t fieldId) {
    std::vector<TQelObjRef> links;
    object.GetLinks(fieldId, 0, links);
    return links;
}

} // namespace

// The record's kind selects both the union or record member to read and the list accessors. Only
// the value is stored in old, not its kind, so the caller has to set old->kind itself. The kind
// must also fit the field's list type, which is not compared here.
bool SetListElement(const TQelObjRef& object, int32_t fieldId, int32_t index, const FieldValueRecord& element,
                    FieldValueRecord* old) {
    switch (element.kind) {
    case eDataInt:
        return ReplaceElement<TIntList>(object, fieldId, index, element.integer,
                                        old ? &old->integer : nullptr, &TQelObjRef::GetIntList,
                                        &TQelObjRef::SetIntList);
    case eDataFloat:
        return ReplaceElement<TFloatList>(object, fieldId, index, element.number,
                                          old ? &old->number : nullptr, &TQelObjRef::GetFloatList,
                                          &TQelObjRef::SetFloatList);
    case eDataString:
    case eDataPath:
        return ReplaceText(object, fieldId, index, element.text, old ? &old->text : nullptr,
                           element.kind == eDataPath);
    case eDataPoint:
        return ReplaceElement<TPointList>(object, fieldId, index, element.point, old ? &old->point : nullptr,
                                          &TQelObjRef::GetPointList, &TQelObjRef::SetPointList);
    case eDataRect:
        return ReplaceElement<TRectList>(object, fieldId, index, element.rect, old ? &old->rect : nullptr,
                                         &TQelObjRef::GetRectList, &TQelObjRef::SetRectList);
    // Replacing a sprite takes the copying path; just insertion and removal edit the stored list.
    // Calling Lists() on old creates its list part if it has none yet.
    case eDataSprite:
        return ReplaceElement<TSpriteList>(object, fieldId, index, element.Lists().sprite,
                                           old ? &old->Lists().sprite : nullptr, &TQelObjRef::GetSpriteList,
                                           &TQelObjRef::SetSpriteList);
    case kTextElementKind:
        return ReplaceElement<TTextList>(object, fieldId, index, element.Lists().textValue,
                                         old ? &old->Lists().textValue : nullptr, &TQelObjRef::GetTextList,
                                         &TQelObjRef::SetTextList);
    default:
        return false;
    }
}

bool SetLinkListElement(const TQelObjRef& object, int32_t fieldId, int32_t index, const TQelObjRef& target,
                        TObjectId* old) {
    std::vector<TQelObjRef> links = StoredLinks(object, fieldId);
    if (!IndexInside(index, links.size())) return false;
    if (old) *old = links[index].GetId();
    // Erasing and then inserting at the same index covers both uses. With A, B, C and index 1, a
    // target X gives A, X, C and an empty target gives A, C.
    links.erase(links.begin() + index);
    if (target.IsSet()) links.insert(links.begin() + index, target);
    return object.SetLinks(fieldId, links, true);
}

bool InsertLinkListElement(const TQelObjRef& object, int32_t fieldId, int32_t index,
                           const TQelObjRef& target) {
    std::vector<TQelObjRef> links = StoredLinks(object, fieldId);
    // Accepts the position after the last link, which is needed to put back a removed last one:
    // after C is taken from A, B, C, index 2 equals the remaining count.
    if (!IndexInside(index, links.size() + 1)) return false;
    links.insert(links.begin() + index, target);
    return object.SetLinks(fieldId, links, true);
}

// Bool has kind 0, so callers must test for a negative result and not for zero. Text lists are not
// covered: their elements can be replaced through SetListElement but not inserted or removed.
int32_t ListElementKind(int32_t listType) {
    switch (listType) {
    case eDataIntList:
        return eDataInt;
    case eDataFloatList:
        return eDataFloat;
    case eDataStringList:
        return eDataString;
    case eDataPathList:
        return eDataPath;
    case eDataPointList:
        return eDataPoint;
    case eDataRectList:
        return eDataRect;
    case eDataSpriteList:
        return eDataSprite;
    case eDataBoolList:
        return eDataBool;
    default:
        return -1;
    }
}

// The kind comes from the element itself, so a record filled by RemoveListElement can be passed
// straight back to undo the removal.
bool InsertListElement(const TQelObjRef& object, int32_t fieldId, int32_t index,
                       const FieldValueRecord& element) {
    switch (element.kind) {
    case eDataInt:
        return InsertElement(object, fieldId, index, element.integer, &TQelObjRef::GetIntList,
                             &TQelObjRef::SetIntList);
    case eDataFloat:
        return InsertElement(object, fieldId, index, element.number, &TQelObjRef::GetFloatList,
                             &TQelObjRef::SetFloatList);
    case eDataString:
    case eDataPath:
        return InsertText(object, fieldId, index, element.text, element.kind == eDataPath);
    case eDataPoint:
        return InsertElement(object, fieldId, index, element.point, &TQelObjRef::GetPointList,
                             &TQelObjRef::SetPointList);
    case eDataRect:
        return InsertElement(object, fieldId, index, element.rect, &TQelObjRef::GetRectList,
                             &TQelObjRef::SetRectList);
    // Sprites go through the in-place edit, so adding one does not copy the whole list.
    case eDataSprite:
        return InsertSprite(object, fieldId, index, element.Lists().sprite);
    case eDataBool:
        return InsertElement(object, fieldId, index, element.boolean, &TQelObjRef::GetBoolList,
                             &TQelObjRef::SetBoolList);
    default:
        return false;
    }
}

bool RemoveListElement(const TQelObjRef& object, int32_t fieldId, int32_t elementKind, int32_t index,
                       FieldValueRecord& removed) {
    // Set before the removal is tried, so a kind in the record does not prove that an element was
    // removed; the return value tells that.
    removed.kind = elementKind;
    switch (elementKind) {
    case eDataInt:
        return RemoveElement(object, fieldId, index, removed.integer, &TQelObjRef::GetIntList,
                             &TQelObjRef::SetIntList);
    case eDataFloat:
        return RemoveElement(object, fieldId, index, removed.number, &TQelObjRef::GetFloatList,
                             &TQelObjRef::SetFloatList);
    case eDataString:
    case eDataPath:
        return RemoveText(object, fieldId, index, removed.text, elementKind == eDataPath);
    case eDataPoint:
        return RemoveElement(object, fieldId, index, removed.point, &TQelObjRef::GetPointList,
                             &TQelObjRef::SetPointList);
    case eDataRect:
        return RemoveElement(object, fieldId, index, removed.rect, &TQelObjRef::GetRectList,
                             &TQelObjRef::SetRectList);
    case eDataSprite:
        return RemoveSprite(object, fieldId, index, removed.Lists().sprite);
    case eDataBool: {
        // The removal works on a plain bool, which is then assigned to the union member; that
        // makes boolean the member in use. After a failed removal the record holds false.
        bool value = false;
        const bool done =
            RemoveElement(object, fieldId, index, value, &TQelObjRef::GetBoolList, &TQelObjRef::SetBoolList);
        removed.boolean = value;
        return done;
    }
    default:
        // An unsupported kind leaves the record marked as holding nothing.
        removed.kind = -1;
        return false;
    }
}
