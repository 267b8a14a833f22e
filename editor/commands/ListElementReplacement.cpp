// ListElementReplacement: read the whole list, change one element, write the list back.
#include "editor/commands/ListElementReplacement.h"

#include <vector>

#include "data/model/DataTypeCode.h"
#include "data/model/TQuelvarineObject.h"
#include "platform/MessageLog.h"

namespace {

constexpr int32_t kElementWriteMode = TQuelvarineObject::kNotifyIfDifferent;

bool IndexInside(int32_t index, size_t count) {
    if (index >= 0 && static_cast<size_t>(index) < count) return true;
    QEL_LOG(LOG_ERROR, u"Index out of bounds.");
    return false;
}

template <class List, class Element>
bool ReplaceElement(const TQelObjRef& object, int32_t fieldId, int32_t index, const Element& element,
                    Element* old, int32_t (TQelObjRef::*get)(int32_t, List&) const,
                    bool (TQelObjRef::*set)(int32_t, const List&, int32_t) const) {
    List list;
    (object.*get)(fieldId, list);
    if (!IndexInside(index, list.size())) return false;
    if (old) *old = list[index];
    list[index] = element;
    return (object.*set)(fieldId, list, kElementWriteMode);
}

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

std::vector<TQelObjRef> StoredLinks(const TQelObjRef& object, int32_t fieldId) {
    std::vector<TQelObjRef> links;
    object.GetLinks(fieldId, 0, links);
    return links;
}

} // namespace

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
    case eDataSprite:
        return ReplaceElement<TSpriteList>(object, fieldId, index, element.sprite,
                                           old ? &old->sprite : nullptr, &TQelObjRef::GetSpriteList,
                                           &TQelObjRef::SetSpriteList);
    case kTextElementKind:
        return ReplaceElement<TTextList>(object, fieldId, index, element.textValue,
                                         old ? &old->textValue : nullptr, &TQelObjRef::GetTextList,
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
    links.erase(links.begin() + index);
    if (target.IsSet()) links.insert(links.begin() + index, target);
    return object.SetLinks(fieldId, links, true);
}

bool InsertLinkListElement(const TQelObjRef& object, int32_t fieldId, int32_t index,
                           const TQelObjRef& target) {
    std::vector<TQelObjRef> links = StoredLinks(object, fieldId);
    if (!IndexInside(index, links.size() + 1)) return false;
    links.insert(links.begin() + index, target);
    return object.SetLinks(fieldId, links, true);
}
