#include "script/orvex/library/FieldProperties.h"

#include "data/model/DataTypeCode.h"
#include "data/model/TQuelvarineObject.h"
#include "platform/wxString.h"
#include "script/orvex/library/QelLinks.h"
#include "script/orvex/library/QelObj.h"
#include "script/orvex/runtime/NativeMembers.h"
#include "script/orvex/runtime/ScriptFailure.h"
#include "script/orvex/runtime/ScriptString.h"

namespace {

constexpr int32_t Notify = TQuelvarineObject::kStoreAndNotify;

bool GetBoolField(const void* self, int32_t field) {
    return QelObjHandle(self).GetBool(field);
}
void SetBoolField(const void* self, bool value, int32_t field) {
    QelObjHandle(self).SetBool(field, value, Notify);
}
int32_t GetIntField(const void* self, int32_t field) {
    return QelObjHandle(self).GetInt(field);
}
void SetIntField(const void* self, int32_t value, int32_t field) {
    QelObjHandle(self).SetInt(field, value, Notify);
}
float GetFloatField(const void* self, int32_t field) {
    return QelObjHandle(self).GetFloat(field);
}
void SetFloatField(const void* self, float value, int32_t field) {
    QelObjHandle(self).SetFloat(field, value, Notify);
}
void GetStringField(const void* self, ScriptString* result, int32_t field) {
    result->Set(WxStringToUtf8(QelObjHandle(self).GetString(field)));
}
void SetStringField(const void* self, const ScriptString* value, int32_t field) {
    QelObjHandle(self).SetString(field, Utf8ToWxString(std::string(value->View())), Notify);
}
struct FieldPoint {
    int32_t x;
    int32_t y;
};
void GetPointField(const void* self, FieldPoint* result, int32_t field) {
    const wxPoint& point = QelObjHandle(self).GetPoint(field);
    *result = FieldPoint{point.x, point.y};
}
void SetPointField(const void* self, const FieldPoint* value, int32_t field) {
    QelObjHandle(self).SetPoint(field, wxPoint(value->x, value->y), Notify);
}
// An empty link gives a wrapper of nothing, not null.
void* GetLinkField(const void* self, int32_t field) {
    return CreateQelObj(QelObjHandle(self).GetLink(field));
}
void SetLinkField(const void* self, const void* target, int32_t field) {
    if (!target)
        QelObjHandle(self).StoreEmptyLink(field, true);
    else
        QelObjHandle(self).StoreLink(field, QelObjHandle(target), false, true);
}
void* GetLinkListField(const void* self, int32_t field) {
    return CreateBoundQelLinks(QelObjHandle(self), field);
}
// Null is refused, so that a mistaken assignment cannot empty the field.
void SetLinkListField(const void* self, const QelLinks* links, int32_t field) {
    if (!links) ScriptFail("links is null");
    QelObjHandle(self).SetLinks(field, links->links, true);
}

} // namespace

FieldAccessors FieldAccessorsOf(int32_t dataTypeCode) {
    switch (dataTypeCode) {
    case eDataBool:
        return {NativeAddress(&GetBoolField), NativeAddress(&SetBoolField)};
    case eDataInt:
        return {NativeAddress(&GetIntField), NativeAddress(&SetIntField)};
    case eDataFloat:
        return {NativeAddress(&GetFloatField), NativeAddress(&SetFloatField)};
    case eDataString:
        return {NativeAddress(&GetStringField), NativeAddress(&SetStringField)};
    case eDataPoint:
        return {NativeAddress(&GetPointField), NativeAddress(&SetPointField)};
    case eDataLink:
        return {NativeAddress(&GetLinkField), NativeAddress(&SetLinkField)};
    case eDataLinkList:
        return {NativeAddress(&GetLinkListField), NativeAddress(&SetLinkListField)};
    default:
        return {};
    }
}
