// TScriptValue: kinds, setters, getters, conversions and the push to Lua.
#include "lua/TScriptValue.h"

#include <cmath>
#include <cstdio>
#include <lua.hpp>

#include "data/model/TQuelvarine.h"
#include "files/LuaValueTables.h"
#include "lua/LuaEnvironment.h"
#include "lua/LuaObjectClass.h"
#include "lua/ObjectPaths.h"
#include "platform/NumberConversion.h"

namespace {

// Stores one value as a kind number plus a variant payload, converts between some kinds and moves
// values to and from Lua. Setters write payload and kind together, and getters test the kind
// first, so a mismatch yields a default instead of an exception. SetKind can name a kind while
// leaving the payload empty; the list helper, the conversions and the push to Lua each handle that
// state. The free functions at the end read and build Lua tables of object handles without going
// through a TScriptValue.
const char16_t kPathPrefix[] = u"qelpath:";
constexpr size_t kPathPrefixLength = 8;

// Drops one leading prefix of 8 characters: "qelpath:a/b" becomes "a/b", while "a/b" comes back
// unchanged. A prefix further inside the text stays.
wxString WithoutPathPrefix(const wxString& value) {
    if (value.compare(0, kPathPrefixLength, kPathPrefix) == 0) return value.substr(kPathPrefixLength);
    return value;
}

// One shared instance per type, so getters can return a reference even when there is no value.
// GetString and GetPath therefore answer the same empty string object.
template <class T> const T& EmptyDefault() {
    static const T value{};
    return value;
}

} // namespace

void TScriptValue::Clear() {
    // Alternative 0 is the monostate; emplacing it destroys the held value, which releases its
    // memory and handles.
    payload.emplace<0>();
    kind = kNone;
}

// Kinds 1 to 5 get a real payload at once, which PushToLua relies on when it reads them without a
// null test. Kinds 6 to 20 keep the monostate left by Clear until a setter or an append fills
// them.
void TScriptValue::SetKind(int32_t newKind) {
    Clear();
    switch (newKind) {
    case kBool: payload.emplace<kBool>(false); break;
    case kInt: payload.emplace<kInt>(0); break;
    case kNumber: payload.emplace<kNumber>(0.0); break;
    case kPoint: payload.emplace<kPoint>(); break;
    case kRect: payload.emplace<kRect>(); break;
    default: break;
    }
    // A number outside the enum becomes kNone: 21 or -1 leaves the value as Clear does.
    kind = newKind >= 1 && newKind <= 20 ? newKind : kNone;
}

// Copying is explicit because the copy constructor and assignment are deleted. Kind and payload go
// together, so a kind without payload arrives as one.
void TScriptValue::CopyTo(TScriptValue& target) const {
    if (&target == this) return;
    target.payload = payload;
    target.kind = kind;
}

void TScriptValue::SetBool(bool value) {
    // The string and path alternatives have the same C++ type, so the payload is chosen by index,
    // here and in the other setters; choosing by type would be ambiguous.
    payload.emplace<kBool>(value);
    kind = kBool;
}
void TScriptValue::SetInt(int32_t value) {
    payload.emplace<kInt>(value);
    kind = kInt;
}
void TScriptValue::SetFloat(double value) {
    payload.emplace<kNumber>(value);
    kind = kNumber;
}
void TScriptValue::SetPoint(const wxPoint& value) {
    payload.emplace<kPoint>(value);
    kind = kPoint;
}
void TScriptValue::SetRect(const TRect& value) {
    payload.emplace<kRect>(value);
    kind = kRect;
}
void TScriptValue::SetString(const wxString& value) {
    payload.emplace<kString>(value);
    kind = kString;
}
void TScriptValue::SetPath(const wxString& value) {
    payload.emplace<kPath>(WithoutPathPrefix(value));
    kind = kPath;
}
void TScriptValue::SetSprite(const TSprite& value) {
    payload.emplace<kSprite>(value);
    kind = kSprite;
}
void TScriptValue::SetObject(const TQelObjRef& value) {
    // A handle already held is assigned in place. After SetKind(kObject) the kind matches but
    // get_if answers null, so the handle is then built by the emplace below.
    if (auto* held = std::get_if<kObject>(&payload); held && kind == kObject) {
        *held = value;
        return;
    }
    payload.emplace<kObject>(value);
    kind = kObject;
}
void TScriptValue::SetObjectPtr(TQuelvarineObject* value) {
    SetObject(TQelObjRef(value));
}
void TScriptValue::SetText(const TextValue& value) {
    payload.emplace<kText>(value);
    kind = kText;
}

// Makes the value a list of kind K and answers it for writing. A list of that kind already held
// keeps its entries; anything else, including the same kind without payload, is replaced by an
// empty list. AppendInt(3) and AppendInt(4) thus give {3, 4}, and a following AppendFloat(1)
// discards both and gives {1}.
template <size_t K> std::variant_alternative_t<K, TScriptValue::Payload>& TScriptValue::ListOf() {
    if (kind != static_cast<int32_t>(K) || payload.index() != K) payload.template emplace<K>();
    kind = static_cast<int32_t>(K);
    return std::get<K>(payload);
}

// The list setters assign over whatever ListOf answers, so earlier entries are replaced, not
// extended.
void TScriptValue::SetIntList(const TIntList& value) { ListOf<kIntList>() = value; }
void TScriptValue::SetFloatList(const TFloatList& value) { ListOf<kFloatList>() = value; }
void TScriptValue::SetPointList(const TPointList& value) { ListOf<kPointList>() = value; }
void TScriptValue::SetRectList(const TRectList& value) { ListOf<kRectList>() = value; }
void TScriptValue::SetStringList(const TStringList& value) { ListOf<kStringList>() = value; }
void TScriptValue::SetPathList(const TStringList& value) { ListOf<kPathList>() = value; }
void TScriptValue::SetSpriteList(const TSpriteList& value) { ListOf<kSpriteList>() = value; }
void TScriptValue::SetLinks(const std::vector<TQelObjRef>& value) { ListOf<kObjectList>() = value; }
void TScriptValue::SetTextList(const TTextList& value) { ListOf<kTextList>() = value; }
void TScriptValue::SetBoolList(const TBoolList& value) { ListOf<kBoolList>() = value; }

void TScriptValue::AppendInt(int32_t value) { ListOf<kIntList>().push_back(value); }
void TScriptValue::AppendFloat(float value) { ListOf<kFloatList>().push_back(value); }
void TScriptValue::AppendPoint(const wxPoint& value) { ListOf<kPointList>().push_back(value); }
void TScriptValue::AppendRect(const TRect& value) { ListOf<kRectList>().push_back(value); }
void TScriptValue::AppendString(const wxString& value) { ListOf<kStringList>().emplace_back(value); }
void TScriptValue::AppendPath(const wxString& value) {
    // The prefix is removed per entry here; SetPathList stores its entries as they come.
    ListOf<kPathList>().emplace_back(WithoutPathPrefix(value));
}
void TScriptValue::AppendSprite(const TSprite& value) { ListOf<kSpriteList>().push_back(value); }
void TScriptValue::AppendObject(const TQelObjRef& value) {
    auto& list = ListOf<kObjectList>();
    if (value.IsSet()) list.push_back(value);
}
void TScriptValue::AppendBool(bool value) { ListOf<kBoolList>().push_back(value); }

bool TScriptValue::GetBool() const {
    // Get answers null for another kind, so an integer 1 reads as false here: getters do not
    // convert.
    const bool* value = Get<kBool>();
    return value && *value;
}
int32_t TScriptValue::GetInt() const {
    const int32_t* value = Get<kInt>();
    return value ? *value : 0;
}
float TScriptValue::GetNumber() const {
    const double* value = Get<kNumber>();
    return value ? static_cast<float>(*value) : 0.0f;
}
const wxPoint& TScriptValue::GetPoint() const {
    // The default point is (-1, -1), not the origin, so callers can tell a missing point from (0,
    // 0).
    static const wxPoint none(-1, -1);
    const wxPoint* value = Get<kPoint>();
    return value ? *value : none;
}
const TRect& TScriptValue::GetRect() const {
    const TRect* value = Get<kRect>();
    return value ? *value : EmptyDefault<TRect>();
}
// The reference points into the payload, or to the shared default; a later setter or Clear on this
// value can end the life of the former. The other getters that return references share this rule.
const wxString& TScriptValue::GetString() const {
    const wxString* value = Get<kString>();
    return value ? *value : EmptyDefault<wxString>();
}
const wxString& TScriptValue::GetPath() const {
    const wxString* value = Get<kPath>();
    return value ? *value : EmptyDefault<wxString>();
}
const TSprite& TScriptValue::GetSprite() const {
    const TSprite* value = Get<kSprite>();
    return value ? *value : EmptyDefault<TSprite>();
}
TQelObjRef TScriptValue::GetObject() const {
    const TQelObjRef* value = Get<kObject>();
    return value ? *value : TQelObjRef();
}
const TextValue& TScriptValue::GetText() const {
    const TextValue* value = Get<kText>();
    return value ? *value : EmptyDefault<TextValue>();
}

// Generates one getter per list kind. The kind decides, not the C++ type: GetStringList on a path
// list answers the empty default although both store a TStringList.
#define QEL_LIST_GETTER(Name, K, Type)                                                                 \
    const Type& TScriptValue::Name() const {                                                             \
        const Type* value = Get<K>();                                                                    \
        return value ? *value : EmptyDefault<Type>();                                                    \
    }
QEL_LIST_GETTER(GetIntList, kIntList, TIntList)
QEL_LIST_GETTER(GetFloatList, kFloatList, TFloatList)
QEL_LIST_GETTER(GetPointList, kPointList, TPointList)
QEL_LIST_GETTER(GetRectList, kRectList, TRectList)
QEL_LIST_GETTER(GetStringList, kStringList, TStringList)
QEL_LIST_GETTER(GetPathList, kPathList, TStringList)
QEL_LIST_GETTER(GetSpriteList, kSpriteList, TSpriteList)
QEL_LIST_GETTER(GetLinks, kObjectList, std::vector<TQelObjRef>)
QEL_LIST_GETTER(GetTextList, kTextList, TTextList)
QEL_LIST_GETTER(GetBoolList, kBoolList, TBoolList)
#undef QEL_LIST_GETTER

bool TScriptValue::ConvertToInt() {
    // Only a number converts. A value that is already an integer also answers false and stays as
    // it is, so false does not mean that GetInt is unusable.
    if (kind != kNumber) return false;
    SetInt(ClampToInt32(std::get<kNumber>(payload)));
    return true;
}

bool TScriptValue::ConvertToIntList() {
    // No value, or a float list without payload, counts as an empty list and converts
    // successfully; testing this first keeps std::get below from throwing.
    if (kind == kNone || (kind == kFloatList && payload.index() != kFloatList)) {
        SetIntList({});
        return true;
    }
    if (kind != kFloatList) return false;
    // The result is collected separately because SetIntList destroys the float list being read.
    TIntList converted;
    for (float value : std::get<kFloatList>(payload))
        converted.push_back(ClampToInt32(value));
    SetIntList(converted);
    return true;
}

// Turns an object text into a handle. No value and a string without payload give an empty handle
// and true; other kinds, and a text that does not resolve, answer false and leave the value
// unchanged.
bool TScriptValue::ConvertToObject() {
    if (kind == kNone || (kind == kString && payload.index() != kString)) {
        SetObject(TQelObjRef());
        return true;
    }
    if (kind != kString) return false;
    const wxString text = std::get<kString>(payload);
    // The -1 defaults survive when the text is not in this form, such as a path. "(3,17)" gives
    // table 3 and id 17 and goes on to the resolver; only "(-2,-2)" takes the branch below.
    int table = -1, id = -1;
    std::sscanf(text.ToUtf8().c_str(), "(%d,%d)", &table, &id);
    if (table == -2 && id == -2) {
        TQuelvarine* game = GetScriptGame();
        // Without a running game the result is an empty handle, still reported as success.
        SetObject(game ? game->GetAnyObject() : TQelObjRef());
        return true;
    }
    TQelObjRef object;
    if (!ResolveObjectReference(text, object, true)) return false;
    SetObject(object);
    return true;
}

bool TScriptValue::ConvertToObjectList() {
    if (kind == kNone || (kind == kStringList && payload.index() != kStringList)) {
        SetLinks({});
        return true;
    }
    if (kind != kStringList) return false;
    // Handles gather in a local vector, so one text that fails to resolve leaves the original
    // string list intact instead of half converted.
    std::vector<TQelObjRef> objects;
    for (const TUtf8String& text : std::get<kStringList>(payload)) {
        TQelObjRef object;
        if (!ResolveObjectReference(text.ToWxString(), object, true)) return false;
        objects.push_back(object);
    }
    SetLinks(objects);
    return true;
}

void TScriptValue::PushToLua(lua_State* state) const {
    // False for a kind that was only named by SetKind and has no payload yet.
    const bool held = payload.index() == static_cast<size_t>(kind);
    // These kinds are pushed before the payload test: 1 to 5 have a payload from SetKind on, and a
    // string or path without one is pushed as an empty string through its getter.
    switch (kind) {
    case kBool: lua_pushboolean(state, GetBool()); return;
    case kInt: lua_pushinteger(state, GetInt()); return;
    case kNumber: lua_pushnumber(state, *Get<kNumber>()); return;
    case kPoint: PushPointTable(state, std::get<kPoint>(payload)); return;
    case kRect: PushRectTable(state, std::get<kRect>(payload)); return;
    case kString:
    case kPath: lua_pushstring(state, (kind == kString ? GetString() : GetPath()).ToUtf8().c_str()); return;
    default: break;
    }
    // From here a missing payload pushes nothing, so a caller that counts results must compare the
    // stack height rather than assume one value.
    if (!held) return;
    switch (kind) {
    case kSprite: PushSpriteTable(state, GetSprite()); break;
    case kObject: PushLuaObject(state, GetObject().Get()); break;
    case kText: PushTextTable(state, GetText()); break;
    case kIntList: PushIntListTable(state, GetIntList()); break;
    case kFloatList: PushFloatListTable(state, GetFloatList()); break;
    case kPointList: PushPointListTable(state, GetPointList()); break;
    case kRectList: PushRectListTable(state, GetRectList()); break;
    case kStringList: PushStringListTable(state, GetStringList()); break;
    case kPathList: PushStringListTable(state, GetPathList()); break;
    case kObjectList: PushObjectList(state, GetLinks()); break;
    case kTextList: PushTextListTable(state, GetTextList()); break;
    case kBoolList: PushBoolListTable(state, GetBoolList()); break;
    default: break; // a sprite list has no Lua form
    }
}

bool ReadObjectListFromLua(lua_State* state, std::vector<TQelObjRef>& target, int index) {
    // The loop pushes onto the stack, which would shift a relative index such as -1 away from the
    // table.
    index = lua_absindex(state, index);
    // The length is taken once and ignores __len, while the entries are fetched with lua_gettable
    // and may run __index.
    const lua_Unsigned count = lua_rawlen(state, index);
    for (lua_Unsigned i = 1; i <= count; ++i) {
        lua_pushinteger(state, static_cast<lua_Integer>(i));
        const int type = lua_gettable(state, index);
        bool ok = true;
        if (type == LUA_TUSERDATA) {
            if (!IsLuaObject(state, -1)) {
                // The type error jumps past the caller's frames: nothing read may hold memory then.
                std::vector<TQelObjRef>().swap(target);
                luaL_checkudata(state, lua_gettop(state), kLuaObjectClassName);
            }
            // A userdata of the right class that yields no object is skipped, as are nil entries
            // and texts resolving to an empty handle. The result can therefore be shorter than the
            // table, and positions may not match.
            if (TQuelvarineObject* object = TestLuaObject(state, -1)) target.emplace_back(object);
        } else if (type == LUA_TSTRING) {
            TQelObjRef object;
            ok = ResolveObjectReference(Utf8CStringToWxString(lua_tostring(state, -1)), object, true);
            if (ok && object.IsSet()) target.push_back(object);
        } else if (type != LUA_TNIL) {
            ok = false;
        }
        // Popped before the failure return as well, so the stack height is the same on both ways
        // out. On false, target keeps the entries appended so far; it is not cleared at the start
        // either.
        lua_pop(state, 1);
        if (!ok) return false;
    }
    return true;
}

void PushObjectList(lua_State* state, const std::vector<TQelObjRef>& objects) {
    lua_createtable(state, static_cast<int>(objects.size()), 0);
    luaL_setmetatable(state, kLuaTableClassName);
    // Keys follow the vector's order from 1, one per handle. The raw set skips __newindex of the
    // metatable just attached, and -2 finds the table because one value lies above it.
    lua_Integer key = 1;
    for (const TQelObjRef& object : objects) {
        PushLuaObject(state, object.Get());
        lua_rawseti(state, -2, key++);
    }
}

void PushObjectHandle(lua_State* state, const TQelObjRef& object) {
    PushLuaObject(state, object.Get());
}

bool ReadObjectFromLua(lua_State* state, TQelObjRef& target, int index) {
    return GetLuaObjectArg(state, target, index);
}
