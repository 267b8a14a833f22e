// The natives behind the field properties: values pass as the data model holds them, lists as
// new arrays of their elements, so that a script reads what a Lua script reads of the field.
#include "script/orvex/library/FieldProperties.h"

#include <cstring>
#include <new>

#include "data/model/DataTypeCode.h"
#include "data/model/TQuelvarineObject.h"
#include "data/model/ValueOperations.h"
#include "files/TextValue.h"
#include "platform/PathFunctions.h"
#include "platform/wxString.h"
#include "script/orvex/compiler/ScriptObjectRefs.h"
#include "script/orvex/compiler/SymbolTable.h"
#include "script/orvex/library/PathMembers.h"
#include "script/orvex/library/QelLinks.h"
#include "script/orvex/library/QelObj.h"
#include "script/orvex/library/SpriteMembers.h"
#include "script/orvex/resolve/TypeResolution.h"
#include "script/orvex/runtime/ArrayNatives.h"
#include "script/orvex/runtime/CommonArrayClasses.h"
#include "script/orvex/runtime/NativeMembers.h"
#include "script/orvex/runtime/ScriptFailure.h"
#include "script/orvex/runtime/ScriptObjectNew.h"
#include "script/orvex/runtime/ScriptString.h"

namespace {

// Goes to the setters that take a flags argument. The link setters pass a plain true in its place.
constexpr int32_t Notify = TQuelvarineObject::kStoreAndNotify;

// The natives from here on come in pairs of one shape: a scalar is returned or passed by value,
// while strings, points, paths, rects and sprites go through a pointer to a slot that the caller
// owns. FieldAccessorsOf turns them into untyped addresses, so the compiler does not notice when a
// parameter list here stops matching what the script side calls.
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
// The model keeps wide text and the script UTF-8, so each read and write converts. Set is called
// on the slot as it stands, which means the caller must pass a live ScriptString and not raw
// memory.
void GetStringField(const void* self, ScriptString* result, int32_t field) {
    result->Set(WxStringToUtf8(QelObjHandle(self).GetString(field)));
}
// The view is copied into a std::string by its length, so the script text needs no closing zero.
void SetStringField(const void* self, const ScriptString* value, int32_t field) {
    QelObjHandle(self).SetString(field, Utf8ToWxString(std::string(value->View())), Notify);
}
// A script point as the natives see it: two 32-bit integers, x at byte 0 and y at byte 4, 8 bytes
// in total. Values are moved to and from wxPoint member by member, so the script layout does not
// depend on that of wxPoint.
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
// Conversion is left to StorePathText and PathValueText, so this pair knows nothing of the layout
// of a PathValue.
void GetPathField(const void* self, PathValue* result, int32_t field) {
    StorePathText(result, QelObjHandle(self).GetPath(field));
}
void SetPathField(const void* self, const PathValue* value, int32_t field) {
    QelObjHandle(self).SetPath(field, PathValueText(value), Notify);
}
// The rect is assigned whole, so the script's rect struct must have exactly the layout of TRect.
// The rect list below relies on the same match.
void GetRectField(const void* self, TRect* result, int32_t field) {
    *result = QelObjHandle(self).GetRect(field);
}
void SetRectField(const void* self, const TRect* value, int32_t field) {
    QelObjHandle(self).SetRect(field, *value, Notify);
}
// The slot is untyped here; StoreSprite and StoredSprite alone deal with how a sprite lies in it.
// Sprite list elements go through the same two functions.
void GetSpriteField(const void* self, void* result, int32_t field) {
    StoreSprite(result, QelObjHandle(self).GetSprite(field));
}
void SetSpriteField(const void* self, const void* value, int32_t field) {
    QelObjHandle(self).SetSprite(field, StoredSprite(value), Notify);
}

// How the elements of one list kind sit in a script array.
template <class Element> struct ArrayElement;
// Each specialisation gives the array class to use (kind), the distance between elements in bytes
// (size) and the two conversions. The general template is declared but not defined, so a list of
// some other element type fails to compile instead of being copied wrongly.
template <> struct ArrayElement<int32_t> {
    static constexpr CommonElement kind = CommonElement::Int;
    static constexpr int64_t size = 4;
    static void Store(void* at, int32_t v) { std::memcpy(at, &v, sizeof v); }
    static int32_t Load(const void* at) {
        int32_t v;
        std::memcpy(&v, at, sizeof v);
        return v;
    }
};
template <> struct ArrayElement<float> {
    static constexpr CommonElement kind = CommonElement::Float;
    static constexpr int64_t size = 4;
    static void Store(void* at, float v) { std::memcpy(at, &v, sizeof v); }
    static float Load(const void* at) {
        float v;
        std::memcpy(&v, at, sizeof v);
        return v;
    }
};
// One byte per element: written as 0 or 1, and read as true for whatever is not 0.
template <> struct ArrayElement<bool> {
    static constexpr CommonElement kind = CommonElement::Bool;
    static constexpr int64_t size = 1;
    static void Store(void* at, bool v) { *static_cast<uint8_t*>(at) = v ? 1 : 0; }
    static bool Load(const void* at) { return *static_cast<const uint8_t*>(at) != 0; }
};
template <> struct ArrayElement<wxPoint> {
    static constexpr CommonElement kind = CommonElement::Point;
    // The stride is that of the script's point, not of wxPoint: element 3 starts 24 bytes after
    // the first.
    static constexpr int64_t size = sizeof(FieldPoint);
    static void Store(void* at, const wxPoint& p) { new (at) FieldPoint{p.x, p.y}; }
    static wxPoint Load(const void* at) {
        const auto* p = static_cast<const FieldPoint*>(at);
        return wxPoint(p->x, p->y);
    }
};
template <> struct ArrayElement<TRect> {
    static constexpr CommonElement kind = CommonElement::Rect;
    static constexpr int64_t size = sizeof(TRect);
    static void Store(void* at, const TRect& r) { std::memcpy(at, &r, sizeof r); }
    static TRect Load(const void* at) {
        TRect r;
        std::memcpy(&r, at, sizeof r);
        return r;
    }
};
template <> struct ArrayElement<TSprite> {
    static constexpr CommonElement kind = CommonElement::Sprite;
    // A fixed stride that may be larger than TSprite itself. The assertion below checks that the
    // sprite fits.
    static constexpr int64_t size = 64;
    static void Store(void* at, const TSprite& sprite) { StoreSprite(at, sprite); }
    static TSprite Load(const void* at) { return StoredSprite(at); }
};
template <> struct ArrayElement<TUtf8String> {
    static constexpr CommonElement kind = CommonElement::String;
    static constexpr int64_t size = sizeof(ScriptString);
    // The element is not constructed first, so the slots of a new array must already be usable as
    // ScriptStrings when ScriptArrayNew returns.
    static void Store(void* at, const TUtf8String& text) { static_cast<ScriptString*>(at)->Set(text.CStr()); }
    static TUtf8String Load(const void* at) {
        const std::string_view text = static_cast<const ScriptString*>(at)->View();
        return TUtf8String(text.data(), text.data() + text.size());
    }
};
// A zeroed element is an empty text value.
template <> struct ArrayElement<TextValue> {
    static constexpr CommonElement kind = CommonElement::Text;
    static constexpr int64_t size = 40;
    // Assigns to the element instead of constructing one, which works only because of the zeroed
    // state described above.
    static void Store(void* at, const TextValue& value) { *std::launder(static_cast<TextValue*>(at)) = value; }
    static TextValue Load(const void* at) { return *std::launder(static_cast<const TextValue*>(at)); }
};
// These two strides are written as numbers, so the types are checked against them: an element
// larger than its stride would run into the next one.
static_assert(sizeof(TextValue) <= ArrayElement<TextValue>::size && sizeof(TSprite) <= ArrayElement<TSprite>::size);

// Address of one element: with index 2 and size 8 it lies 16 bytes past ArrayElementsOffset. The
// index is not checked, so callers stay below the count. The const is cast away because the
// setters come here with an array they only read.
void* ElementOf(const void* array, int64_t index, int64_t size) {
    return const_cast<char*>(static_cast<const char*>(array)) + ArrayElementsOffset + index * size;
}

// A new array of the field's elements; null when no array class of that kind was made.
template <class List, int32_t (TQelObjRef::*Get)(int32_t, List&) const>
void* GetListField(const void* self, int32_t field) {
    using E = ArrayElement<typename List::value_type>;
    // Looked up before the field is read, so that a missing class ends the call without copying
    // the list.
    void* const* table = CommonArrayClass(E::kind);
    if (!table) return nullptr;
    // Get fills this local list. Its integer result is not used; the length comes from the list
    // itself.
    List list;
    (QelObjHandle(self).*Get)(field, list);
    // The array holds copies, so a script that changes an element does not change the field until
    // it assigns the array back.
    void* array = ScriptArrayNew(table, static_cast<int64_t>(list.size()), E::size);
    for (size_t i = 0; i < list.size(); ++i)
        E::Store(ElementOf(array, int64_t(i), E::size), list[i]);
    return array;
}
// The array's elements become the field's list; a null array stores an empty one.
template <class List, bool (TQelObjRef::*Set)(int32_t, const List&, int32_t) const>
void SetListField(const void* self, const void* array, int32_t field) {
    using E = ArrayElement<typename List::value_type>;
    // The list is built in full and then stored with one call, so listeners are not told of
    // half-filled states. For an int array of 3 the loop reads at bytes 0, 4 and 8.
    List list;
    const int64_t count = array ? ArrayCount(array) : 0;
    for (int64_t i = 0; i < count; ++i)
        list.push_back(E::Load(ElementOf(array, i, E::size)));
    (QelObjHandle(self).*Set)(field, list, Notify);
}
// Paths are stored in the engine's native form, as a path property's are.
void SetPathListField(const void* self, const void* array, int32_t field) {
    // Path lists share TStringList with string lists, so the general setter would store the text
    // unchanged. This one sends each element through ToNativePath first. Reading needs no such
    // step and uses the general getter.
    TStringList paths;
    const int64_t count = array ? ArrayCount(array) : 0;
    for (int64_t i = 0; i < count; ++i)
        paths.push_back(TUtf8String(
            ToNativePath(ArrayElement<TUtf8String>::Load(ElementOf(array, i, sizeof(ScriptString))).ToWxString())
                .ToUtf8()
                .c_str()));
    QelObjHandle(self).SetPathList(field, paths, Notify);
}

// An empty link gives a wrapper of nothing, not null.
void* GetLinkField(const void* self, int32_t field) {
    // The setter below takes a real null as well, so both forms can be assigned.
    return CreateQelObj(QelObjHandle(self).GetLink(field));
}
// Null empties the link. A wrapper of nothing, such as the getter returns for an empty link, is
// not null and therefore goes through StoreLink.
void SetLinkField(const void* self, const void* target, int32_t field) {
    if (!target)
        QelObjHandle(self).StoreEmptyLink(field, true);
    else
        QelObjHandle(self).StoreLink(field, QelObjHandle(target), false, true);
}
// Unlike the value lists, this result is made from the object and the field id, not from a copy of
// the elements.
void* GetLinkListField(const void* self, int32_t field) {
    return CreateBoundQelLinks(QelObjHandle(self), field);
}
// Null is refused, so that a mistaken assignment cannot empty the field.
void SetLinkListField(const void* self, const QelLinks* links, int32_t field) {
    // The next line reads through links, so this check depends on ScriptFail not returning.
    if (!links) ScriptFail("links is null");
    QelObjHandle(self).SetLinks(field, links->links, true);
}

} // namespace

// Picks the pair for a kind. A new list kind also needs its element type in FieldElementType and,
// unless another kind already brings that element, an entry in MakeFieldArrayClasses; otherwise
// its getter finds no array class and returns null.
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
    case eDataPath:
        return {NativeAddress(&GetPathField), NativeAddress(&SetPathField)};
    case eDataRect:
        return {NativeAddress(&GetRectField), NativeAddress(&SetRectField)};
    case eDataSprite:
        return {NativeAddress(&GetSpriteField), NativeAddress(&SetSpriteField)};
    case eDataRectList:
        // The data model's accessor is a template argument, not a run-time one, so each kind gets
        // a plain function of its own whose address can be handed out.
        return {NativeAddress(&GetListField<TRectList, &TQelObjRef::GetRectList>),
                NativeAddress(&SetListField<TRectList, &TQelObjRef::SetRectList>)};
    case eDataSpriteList:
        return {NativeAddress(&GetListField<TSpriteList, &TQelObjRef::GetSpriteList>),
                NativeAddress(&SetListField<TSpriteList, &TQelObjRef::SetSpriteList>)};
    case eDataPointList:
        return {NativeAddress(&GetListField<TPointList, &TQelObjRef::GetPointList>),
                NativeAddress(&SetListField<TPointList, &TQelObjRef::SetPointList>)};
    case eDataStringList:
        return {NativeAddress(&GetListField<TStringList, &TQelObjRef::GetStringList>),
                NativeAddress(&SetListField<TStringList, &TQelObjRef::SetStringList>)};
    case eDataIntList:
        return {NativeAddress(&GetListField<TIntList, &TQelObjRef::GetIntList>),
                NativeAddress(&SetListField<TIntList, &TQelObjRef::SetIntList>)};
    case eDataPathList:
        return {NativeAddress(&GetListField<TStringList, &TQelObjRef::GetPathList>),
                NativeAddress(&SetPathListField)};
    case eDataFloatList:
        return {NativeAddress(&GetListField<TFloatList, &TQelObjRef::GetFloatList>),
                NativeAddress(&SetListField<TFloatList, &TQelObjRef::SetFloatList>)};
    case eDataTextList:
        return {NativeAddress(&GetListField<TTextList, &TQelObjRef::GetTextList>),
                NativeAddress(&SetListField<TTextList, &TQelObjRef::SetTextList>)};
    case eDataBoolList:
        return {NativeAddress(&GetListField<TBoolList, &TQelObjRef::GetBoolList>),
                NativeAddress(&SetListField<TBoolList, &TQelObjRef::SetBoolList>)};
    default:
        return {};
    }
}

// Struct elements are only named here. Whether such a struct is declared is settled later, by
// ResolveType. Link lists fall under Void because their getter makes no script array.
bpType FieldElementType(int32_t dataTypeCode) {
    const auto structNamed = [](const char* name) { return bpType(TypeKind::Struct, false, InternSymbol(name)); };
    switch (dataTypeCode) {
    case eDataRectList: return structNamed("rect");
    case eDataSpriteList: return structNamed("sprite");
    case eDataPointList: return structNamed("point");
    case eDataStringList:
    case eDataPathList: return StringType;
    case eDataIntList: return IntType;
    case eDataFloatList: return FloatType;
    case eDataTextList: return structNamed("text");
    case eDataBoolList: return BoolType;
    default: return VoidType;
    }
}

void MakeFieldArrayClasses(CheckContext& context) {
    // Path lists are left out because they have the same element type as string lists, and so the
    // same array class.
    for (const int32_t list : {eDataRectList, eDataSpriteList, eDataPointList, eDataStringList, eDataIntList,
                               eDataFloatList, eDataTextList, eDataBoolList}) {
        bpType element = FieldElementType(list);
        // An element type that does not resolve is skipped without an error, and the class for
        // that kind is then not made here.
        if (ResolveType(element, context, nullptr)) InstantiateArrayClass(element, context);
    }
}
