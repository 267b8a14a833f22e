// LuaObjectClass: the object userdata, its methods and metamethods, the table proxies and the
// link-list cache. Lua errors longjmp: every function here raises only while no object with
// a destructor is alive in its frame (checks first, C++ work in helpers, raise last).
#include "lua/LuaObjectClass.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <lua.hpp>
#include <string>
#include <unordered_map>
#include <vector>

#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/game/TCurve.h"
#include "data/model/DataTypeCode.h"
#include "data/model/ProjectChangeCount.h"
#include "data/model/TDataGroup.h"
#include "data/model/TQuelvarine.h"
#include "data/model/TQuelvarineObject.h"
#include "data/model/TTable.h"
#include "data/model/ValueOperations.h"
#include "files/LuaValueTables.h"
#include "files/XmlNameTable.h"
#include "lua/LuaEnvironment.h"
#include "lua/LuaIntegerChecks.h"
#include "lua/LuaObjectTween.h"
#include "lua/LuaState.h"
#include "lua/ObjectPaths.h"
#include "lua/TScriptDevTools.h"
#include "lua/TScriptValue.h"
#include "lua/graphics/LuaSpriteClass.h"
#include "platform/MessageLog.h"
#include "platform/NumberConversion.h"
#include "platform/PathFunctions.h"

namespace {

// The mode that WriteField and WriteList pass to every setter that takes one, so that script
// writes are announced alike for all kinds of field.
constexpr int32_t kNotify = TQuelvarineObject::kNotifyIfDifferent;

// One link-list table handed to scripts: the field it was made for and the registry reference that
// keeps the table alive. A reference of 0 counts as no table.
struct CachedList {
    int32_t field;
    int reference;
};

struct ObjectIdHash {
    // The table goes into the upper 32 bits and the id into the lower ones: table 3 with id 7
    // gives 0x300000007. The cast to uint32_t keeps a negative id from spreading its sign over the
    // table's bits.
    size_t operator()(const TObjectId& id) const { return std::hash<int64_t>()((int64_t(id.table) << 32) ^ uint32_t(id.id)); }
};

// Cached lists by the object that owns the links. An entry has to go through DropCachedList before
// it is erased, or its registry reference and its name index would stay behind.
std::unordered_map<TObjectId, std::vector<CachedList>, ObjectIdHash> linkListCache;

// An object userdata: the object, then a tag whose value only these cells hold, so that the
// metamethods know their receiver without comparing metatables.
struct ObjectCell {
    // Must stay the first member: CheckLuaObject, TestLuaObject and ObjectCollect read the cell as
    // a pointer to this pointer. It carries one reference of the object, given back by
    // ObjectCollect, and is null in a cell that was made without an object.
    TQuelvarineObject* object;
    const void* tag;
};
// Only the address matters; the value is not read.
const char kCellTag = 0;

// What a field name means in each game table: the layout stamp of the data group it was
// resolved in and the descriptor found there (0 and null: resolve again). Kept as a userdata
// under the name in the table of __index and __newindex, beside the methods, so that one
// look-up answers both. A change of file version declares the fields anew under a new stamp.
struct FieldName {
    uint64_t layouts[TableId::kGameTableCount];
    // Pointers into data groups, not owned. One may be followed only after its stamp in layouts
    // has been found equal to that of the object's present group.
    const FieldDescriptor* fields[TableId::kGameTableCount];
};

// Field entries by the address of their name's text, so that a name met before skips the name
// table. Lua keeps one copy of each text of up to 40 bytes and the name table holds every
// entry's name as its key, so such an address stands for one name while that table lives; its
// __gc closes the cache, and added methods (which may replace entries) empty it. Each slot
// also keeps the descriptor last found for its name, with the group and the group's layout
// stamp it was found under (stamps are unique in the process, so a group made where another
// was freed does not match).
constexpr size_t kInternedLength = 40;
struct CachedName {
    // Compared by address and not by text, which is what makes a hit cheap.
    const char* name;
    FieldName* entry;
    const TDataGroup* group;
    uint64_t layout;
    const FieldDescriptor* field;
};
// Each name has exactly one possible slot. Two names that share it push each other out, which
// costs a new look-up but never gives a wrong answer, since the name is compared before use.
std::array<CachedName, 256> nameCache{};
// True from the registration of the class until its name table is collected. While it is false,
// RememberEntry stores nothing, so no slot can point to an entry that died with the table.
bool nameCacheOpen = false;

CachedName& NameCacheSlot(const char* name) {
    const auto address = reinterpret_cast<uintptr_t>(name);
    // The lowest four bits are dropped because aligned addresses hardly differ in them, and higher
    // bits are mixed in. Address 0x12340 gives 0x1234 ^ 0x12 = 0x1226, which modulo 256 is slot
    // 38.
    return nameCache[((address >> 4) ^ (address >> 12)) % nameCache.size()];
}

FieldName* CachedEntry(const char* name) {
    const CachedName& slot = NameCacheSlot(name);
    return slot.name == name ? slot.entry : nullptr;
}

void RememberEntry(const char* name, size_t length, FieldName* entry) {
    // A longer string is not shared by Lua: it may be freed and its address reused for another
    // text, so it must not be remembered. The new slot starts without a group, so CachedField
    // misses until RememberField fills it.
    if (nameCacheOpen && length <= kInternedLength) NameCacheSlot(name) = {name, entry, nullptr, 0, nullptr};
}

// The descriptor of a remembered name in the group, or null.
[[gnu::always_inline]] inline const FieldDescriptor* CachedField(const char* name, const TDataGroup* group) {
    // The stamp is compared as well as the group pointer, because fields can be declared anew in a
    // group that stays at its address, and the old descriptor would then be out of date.
    const CachedName& slot = NameCacheSlot(name);
    return slot.name == name && group && slot.group == group && slot.layout == group->GetLayoutStamp()
               ? slot.field
               : nullptr;
}

// Keeps the descriptor beside a remembered name; a name not remembered keeps nothing.
void RememberField(const char* name, const TDataGroup* group, const FieldDescriptor* field) {
    CachedName& slot = NameCacheSlot(name);
    // The slot may belong to another name by now, and writing the descriptor there would give that
    // name the wrong field.
    if (slot.name != name || !group) return;
    slot.group = group;
    slot.layout = group->GetLayoutStamp();
    slot.field = field;
}

void EmptyNameCache() {
    nameCache.fill({});
}

// Runs as the finalizer of the name table. The entries and key texts that the slots point to are
// no longer kept alive after it.
int CloseNameCache(lua_State*) {
    EmptyNameCache();
    nameCacheOpen = false;
    return 0;
}

// Name indexes of cached link-list tables, by the table's identity.
std::unordered_map<const void*, std::unordered_map<std::string, lua_Integer>> nameIndexes;

// Falls back to the script game for a null object or one without a project. The result is null
// when there is no script game either.
TQuelvarine* Project(TQuelvarineObject* object) {
    TQuelvarine* project = object ? object->GetProject() : nullptr;
    return project ? project : GetScriptGame();
}

// Null until a script game is set; PushLuaObject then pushes nil.
TQuelvarineObject* EmptyObject() {
    TQuelvarine* game = GetScriptGame();
    return game ? game->GetEmptyObject().Get() : nullptr;
}

// A null pointer counts as empty, so cells without an object and the empty object are handled by
// one test.
bool IsEmptyObject(TQuelvarineObject* object) {
    return !object || object->IsEmpty();
}

// The bound object of argument 1; raises the type error for another value.
TQuelvarineObject* Self(lua_State* state) {
    return *CheckLuaObject(state, 1, false);
}

bool HasField(TQuelvarineObject* object, int32_t field) {
    TDataGroup* group = object ? object->GetDataGroup() : nullptr;
    return group && field >= 0 && group->FindField(field);
}

// Gives -1 when the object has no data group or the group lacks the field.
int32_t ObjectFieldKind(TQuelvarineObject* object, int32_t field) {
    TDataGroup* group = object ? object->GetDataGroup() : nullptr;
    const FieldDescriptor* descriptor = group && field >= 0 ? group->FindField(field) : nullptr;
    return descriptor ? descriptor->type : -1;
}

void PushUtf8(lua_State* state, const TUtf8String& text) {
    lua_pushstring(state, text.CStr());
}

// Scripts see forward slashes only: gfx\door.png is pushed as gfx/door.png. In the other direction
// WriteField passes the text through MakeNativePath.
void PushSlashedPath(lua_State* state, const wxString& path) {
    std::string utf8 = path.ToUtf8();
    for (char& c : utf8)
        if (c == '\\') c = '/';
    lua_pushlstring(state, utf8.data(), utf8.size());
}

void PushLinkListTable(lua_State* state, TQuelvarineObject* object, int32_t field);

// Pushes the field's value in its Lua form; false (nothing pushed) for kinds without one.
bool PushFieldValue(lua_State* state, TQuelvarineObject* object, int32_t field, int32_t kind) {
    // The kind comes from the caller and is not compared with the field here: MethodGetTyped
    // passes the kind its name promises, while IndexField passes the declared one.
    switch (kind) {
    case eDataBool: lua_pushboolean(state, object->GetBool(field)); return true;
    case eDataInt: lua_pushinteger(state, object->GetInt(field)); return true;
    case eDataString: PushUtf8(state, object->GetUtf8String(field)); return true;
    case eDataPath: PushSlashedPath(state, object->GetPath(field)); return true;
    case eDataFloat: lua_pushnumber(state, object->GetFloat(field)); return true;
    case eDataPoint: PushPointTable(state, object->GetPoint(field)); return true;
    case eDataRect: PushRectTable(state, object->GetRect(field)); return true;
    case eDataSprite: PushLuaSprite(state, object->GetSprite(field)); return true;
    case eDataLink: PushLuaObject(state, object->GetLink(field)); return true;
    // Unlike the other lists, which are built afresh for each read, link lists come from a cache
    // and are shared between readers.
    case eDataLinkList: PushLinkListTable(state, object, field); return true;
    case eDataRectList: {
        TRectList list;
        object->GetRectList(field, list);
        PushRectListTable(state, list);
        return true;
    }
    case eDataSpriteList: {
        TSpriteList list;
        object->GetSpriteList(field, list);
        PushSpriteListTable(state, list);
        return true;
    }
    case eDataPointList: {
        TPointList list;
        object->GetPointList(field, list);
        PushPointListTable(state, list);
        return true;
    }
    case eDataIntList: {
        TIntList list;
        object->GetIntList(field, list);
        PushIntListTable(state, list);
        return true;
    }
    case eDataPathList: {
        TStringList list;
        object->GetPathList(field, list);
        PushStringListTable(state, list);
        return true;
    }
    case eDataFloatList: {
        TFloatList list;
        object->GetFloatList(field, list);
        PushFloatListTable(state, list);
        return true;
    }
    case eDataTextList: {
        TTextList list;
        object->GetTextList(field, list);
        PushTextListTable(state, list);
        return true;
    }
    case eDataBoolList: {
        TBoolList list;
        object->GetBoolList(field, list);
        PushBoolListTable(state, list);
        return true;
    }
    default: return false;
    }
}

// The value of a field of the object's own group: plain values straight from their slot,
// the others through the getters.
[[gnu::always_inline]] inline bool PushField(lua_State* state, TQuelvarineObject* object, const FieldDescriptor& field) {
    // A null address means that the value cannot be read in place; the getters below then answer,
    // as they do for every kind that is not a bool, int or float.
    if (void* slot = object->GetValueAddress(field)) {
        switch (field.type) {
        case eDataBool: lua_pushboolean(state, ValueAsBool(slot) != 0); return true;
        case eDataInt: lua_pushinteger(state, ValueAsInt(slot)); return true;
        case eDataFloat: lua_pushnumber(state, ValueAsFloat(slot)); return true;
        default: break;
        }
    }
    return PushFieldValue(state, object, field.id, field.type);
}

template <class List> bool WriteList(lua_State* state, int index, bool (*read)(lua_State*, int, List&),
                                     TQuelvarineObject* object, int32_t field,
                                     bool (TQuelvarineObject::*set)(int32_t, const List&, int32_t)) {
    // The table is read into a list of its own first, so one that cannot be read leaves the field
    // untouched.
    List list;
    return read(state, index, list) && (object->*set)(field, list, kNotify);
}

// Writes the value at the index into the field (descriptor: the field in the object's group,
// null when it has none); false when the value does not fit. Raises nothing: a userdata of a
// foreign class is reported through foreign.
bool WriteField(lua_State* state, TQuelvarineObject* object, int32_t field, const FieldDescriptor* descriptor,
                int index, bool& foreign) {
    // With -1 none of the kind comparisons below holds, so writing a number, string or table to a
    // field the object lacks ends in false.
    const int32_t kind = descriptor ? descriptor->type : -1;
    switch (lua_type(state, index)) {
    // The kind is not tested here; the result of SetBool decides whether the write succeeded.
    case LUA_TBOOLEAN: return object->SetBool(field, lua_toboolean(state, index) != 0, kNotify);
    case LUA_TNUMBER:
        if (kind == eDataInt) {
            int isInteger = 0;
            // A float with a whole value counts as an integer here, so 2.0 gives 2, whereas 2.5
            // goes through ClampToInt32. An integer of 3000000000 is stored as 2147483647.
            const lua_Integer integer = lua_tointegerx(state, index, &isInteger);
            // An integer saturates as its conversion through a double would.
            const int32_t value = !isInteger            ? ClampToInt32(lua_tonumber(state, index))
                                  : integer < INT32_MIN ? INT32_MIN
                                  : integer > INT32_MAX ? INT32_MAX
                                                        : static_cast<int32_t>(integer);
            return object->SetFieldValue(*descriptor, &value, eDataInt, kNotify);
        }
        if (kind == eDataFloat) {
            const float value = static_cast<float>(lua_tonumber(state, index));
            return object->SetFieldValue(*descriptor, &value, eDataFloat, kNotify);
        }
        // As in Lua conditions, every number counts as true, 0 included.
        if (kind == eDataBool) return object->SetBool(field, true, kNotify);
        return false;
    case LUA_TSTRING: {
        const wxString text = Utf8CStringToWxString(lua_tostring(state, index));
        if (kind == eDataString) return object->SetString(field, text, kNotify);
        if (kind == eDataPath) {
            wxString path = text;
            MakeNativePath(path);
            return object->SetPath(field, path, kNotify);
        }
        // A string written to a link names the target. The write fails when the name cannot be
        // resolved, and the link is then left alone.
        if (kind == eDataLink) {
            TQelObjRef target;
            return ResolveObjectReference(text, target, true) && object->AddLink(field, target.GetId(), kNotify);
        }
        return false;
    }
    case LUA_TTABLE:
        switch (kind) {
        case eDataRectList: return WriteList<TRectList>(state, index, ReadRectListTable, object, field, &TQuelvarineObject::SetRectList);
        case eDataSpriteList: return WriteList<TSpriteList>(state, index, ReadSpriteListTable, object, field, &TQuelvarineObject::SetSpriteList);
        case eDataPointList: return WriteList<TPointList>(state, index, ReadPointListTable, object, field, &TQuelvarineObject::SetPointList);
        case eDataTextList: return WriteList<TTextList>(state, index, ReadTextListTable, object, field, &TQuelvarineObject::SetTextList);
        case eDataBoolList: return WriteList<TBoolList>(state, index, ReadBoolListTable, object, field, &TQuelvarineObject::SetBoolList);
        case eDataPoint: {
            wxPoint point;
            return ReadPointTable(state, index, point) && object->SetPoint(field, point, kNotify);
        }
        case eDataRect: {
            TRect rect;
            return ReadRectTable(state, index, rect) && object->SetRect(field, rect, kNotify);
        }
        case eDataSprite: {
            TSprite sprite;
            return ReadSpriteTable(state, index, sprite) && object->SetSprite(field, sprite, kNotify);
        }
        case eDataLinkList: {
            std::vector<TQelObjRef> objects;
            return ReadObjectListFromLua(state, objects, index) && TQelObjRef(object).SetLinks(field, objects, kNotify);
        }
        // Int, float and path lists end up here: scripts can read them but not assign a table to
        // them, and the attempt raises the setValue error.
        default: return false;
        }
    case LUA_TUSERDATA:
        // Must come before the object test, which would report a sprite as a userdata of a foreign
        // class.
        if (kind == eDataSprite && TestLuaSprite(state, index))
            return object->SetSprite(field, *TestLuaSprite(state, index), kNotify);
        if (!IsLuaObject(state, index)) {
            foreign = true;
            return false;
        }
        if (kind != eDataLink) return false;
        {
            TQuelvarineObject* target = TestLuaObject(state, index);
            // Assigning the empty object clears the link instead of linking to it.
            if (IsEmptyObject(target)) return object->StoreEmptyLink(field, true);
            return object->AddLink(field, target->GetId(), kNotify);
        }
    default: return true; // nil, functions and threads write nothing and raise nothing
    }
}

// Pushes "call to setValue on object ..." with the script position.
void PushSetValueError(lua_State* state, TQuelvarineObject* object, const char* tail) {
    TQuelvarine* project = Project(object);
    // The text has the form "call to setValue on object Name (Table,id) failed" plus the tail. It
    // is finished in this function, so the string is destroyed before the caller raises the error.
    const std::string text = "call to setValue on object " + std::string(object->GetName().CStr()) + " (" +
                             (project ? project->GetTableQelName(object->GetId().table, false).ToStdString() : "") +
                             "," + std::to_string(object->GetId().id) + ") failed" + tail + "\n";
    luaL_where(state, 1);
    lua_pushlstring(state, text.data(), text.size());
    lua_concat(state, 2);
}

// Writes the value at valueIndex into the field; raises on failure.
int SetFieldFromLua(lua_State* state, TQuelvarineObject* object, int32_t field,
                    const FieldDescriptor* descriptor, int valueIndex) {
    // A foreign userdata raises a type error that names the expected class; any other refusal
    // raises the setValue message. Both happen here, after WriteField has returned and its lists,
    // texts and references are gone.
    bool foreign = false;
    const bool ok = WriteField(state, object, field, descriptor, valueIndex, foreign);
    if (foreign) return luaL_typeerror(state, valueIndex, kLuaObjectClassName);
    if (ok) return 0;
    PushSetValueError(state, object, "");
    return lua_error(state);
}

// Logs and reports but does not raise, so a script that reads an unknown field gets nil and goes
// on.
void ReportUnknownField(TQuelvarineObject* object, const char* key) {
    if (LogLevelEnabled(LOG_ERROR))
        LogPrintf(LOG_ERROR, u"Unknown data-field \"%s\" for object %s %s.", Utf8CStringToWxString(key),
                  object->GetId().ToText(), object->GetName().ToWxString());
    TScriptDevTools::ReportError(key);
}

// The message goes out without the script position that luaL_error would put in front.
int RaiseObjectBare(lua_State* state, const char* text) {
    lua_pushstring(state, text);
    return lua_error(state);
}

// ---- metamethods of objects

// The field the key (argument 2) names in the object's group, by the name's entry when it
// has one for the object's table. Only fields that exist are remembered, and an entry is
// made only where the name table holds nothing else (mayAdd), so unknown keys cannot grow it.
const FieldDescriptor* FieldOfName(lua_State* state, TQuelvarineObject* object, FieldName* entry, bool mayAdd,
                                   int namesIndex) {
    const int32_t table = object->GetId().table;
    const TDataGroup* group = object->GetDataGroup();
    if (!group) return nullptr;
    // The arrays of an entry have one place for each game table, so an object of any other table
    // is resolved anew and must not index them.
    const bool cached = table >= 0 && table < TableId::kGameTableCount;
    if (entry && cached && entry->layouts[table] == group->GetLayoutStamp() && entry->fields[table])
        return entry->fields[table];
    // The key is known to be a string here, as both metamethods test it first; lua_tostring would
    // turn a number into a string in place.
    const int32_t id = FieldIdByName(object, lua_tostring(state, 2));
    const FieldDescriptor* field = id >= 0 ? group->FindField(id) : nullptr;
    // Without an entry and without leave to add one, the name table holds a method under this key.
    // Storing an entry would overwrite that method.
    if (!cached || !field || (!entry && !mayAdd)) return field;
    if (!entry) {
        // The name table becomes the owner of the entry, so the raw pointer stays valid after the
        // pop. The cache learns of the entry at the next access, when the look-up finds it.
        entry = static_cast<FieldName*>(lua_newuserdatauv(state, sizeof(FieldName), 0));
        *entry = FieldName{};
        lua_pushvalue(state, 2);
        lua_pushvalue(state, -2);
        // Takes the key and the second copy of the entry off the stack; the pop below removes the
        // first.
        lua_rawset(state, namesIndex);
        lua_pop(state, 1);
    }
    entry->layouts[table] = group->GetLayoutStamp();
    entry->fields[table] = field;
    return field;
}

// The field the name means in the object's group: from the name's cache slot, else resolved
// and kept there.
[[gnu::always_inline]] inline const FieldDescriptor* FieldOfKey(lua_State* state, TQuelvarineObject* object,
                                                                  const char* key, FieldName* entry, bool mayAdd,
                                                                  int namesIndex) {
    const TDataGroup* group = object->GetDataGroup();
    // The cheapest answer comes first. FieldOfName runs only when the slot belongs to another
    // name, group or layout, and its result refreshes the slot for the next access.
    if (const FieldDescriptor* field = CachedField(key, group)) return field;
    const FieldDescriptor* field = FieldOfName(state, object, entry, mayAdd, namesIndex);
    if (field) RememberField(key, group, field);
    return field;
}

// Pushes the name table's value for the key (argument 2): a method, a name's entry or nil.
int PushNameValue(lua_State* state, int namesIndex, FieldName*& entry, bool& mayAdd) {
    lua_pushvalue(state, 2);
    // Leaves the value on the stack for the caller to return or pop. Userdata in this table are
    // field entries and functions are methods; only a nil allows a new entry.
    const int type = lua_rawget(state, namesIndex);
    entry = type == LUA_TUSERDATA ? static_cast<FieldName*>(lua_touserdata(state, -1)) : nullptr;
    mayAdd = type == LUA_TNIL;
    return type;
}

int IndexProperty(lua_State* state, TQuelvarineObject* object, const char* key, FieldName* entry,
                  bool mayAdd);

// The field named by the key (argument 2); upvalue 1 of __index is the name table.
int IndexField(lua_State* state, TQuelvarineObject* object, const char* key, FieldName* entry, bool mayAdd) {
    const FieldDescriptor* field = FieldOfKey(state, object, key, entry, mayAdd, lua_upvalueindex(1));
    // The unknown name is reported and the script gets nil, since no result is returned.
    if (!field) {
        ReportUnknownField(object, key);
        return 0;
    }
    return PushField(state, object, *field) ? 1 : 0;
}

// The cell last known as a receiver by its tag: while it lives (ObjectCollect forgets it), a
// receiver at its address is that cell and needs no second look.
const ObjectCell* knownReceiver = nullptr;

// The object of the metamethod's receiver, known by the tag of its cell; another value
// raises the type error. Only userdata have an address, and only full ones a length.
TQuelvarineObject* Receiver(lua_State* state) {
    const auto* cell = static_cast<const ObjectCell*>(lua_touserdata(state, 1));
    // The length is tested before the tag, so the tag is only read from a block large enough to
    // hold one. CheckLuaObject below then serves to raise the usual type error.
    if (cell && (cell == knownReceiver || (lua_rawlen(state, 1) == sizeof(ObjectCell) && cell->tag == &kCellTag))) {
        knownReceiver = cell;
        return cell->object;
    }
    return *CheckLuaObject(state, 1, false);
}

// Property names are lower-case; field names start with a capital or a V.
bool MayBeProperty(const char* key) {
    return key[0] >= 'a' && key[0] <= 'z';
}

// The name's field entry from the cache, else one look-up in the name table that gives a
// method or the entry.
int ObjectIndex(lua_State* state) {
    FieldName* entry = nullptr;
    bool mayAdd = false;
    size_t length = 0;
    // Only real strings are taken as keys. A number must not reach lua_tolstring, which would
    // convert it in place; it ends in nil below, once the receiver has been checked.
    const char* key = lua_type(state, 2) == LUA_TSTRING ? lua_tolstring(state, 2, &length) : nullptr;
    if (key && !(entry = CachedEntry(key))) {
        const int type = PushNameValue(state, lua_upvalueindex(1), entry, mayAdd);
        // A method is returned before the object is looked at, so object:isEmpty() can be called
        // on an empty object too.
        if (type != LUA_TNIL && type != LUA_TUSERDATA) return 1;
        lua_pop(state, 1);
        if (entry) RememberEntry(key, length, entry);
    }
    TQuelvarineObject* object = Receiver(state);
    if (!key) return 0;
    // Properties go first because id, tableId and empty must answer for an empty object, for which
    // the next line raises an error.
    if (MayBeProperty(key)) return IndexProperty(state, object, key, entry, mayAdd);
    if (IsEmptyObject(object)) return RaiseObjectBare(state, "error: object is empty");
    // A name read before in the object's group, straight to its value.
    if (const FieldDescriptor* field = CachedField(key, object->GetDataGroup()))
        return PushField(state, object, *field) ? 1 : 0;
    return IndexField(state, object, key, entry, mayAdd);
}

// The keys id, tableId, empty (also on empty objects), name, order, parent, parentField;
// any other lower-case key is looked up as a field name.
int IndexProperty(lua_State* state, TQuelvarineObject* object, const char* key, FieldName* entry,
                  bool mayAdd) {
    if (std::strcmp(key, "id") == 0) {
        // A cell without an object answers -1 here and for tableId.
        lua_pushinteger(state, object ? object->GetId().id : -1);
        return 1;
    }
    if (std::strcmp(key, "tableId") == 0) {
        lua_pushinteger(state, object ? object->GetId().table : -1);
        return 1;
    }
    if (std::strcmp(key, "empty") == 0) {
        lua_pushboolean(state, IsEmptyObject(object));
        return 1;
    }
    // The three keys above are answered without any data; everything from here on needs a real
    // object.
    if (IsEmptyObject(object)) return RaiseObjectBare(state, "error: object is empty");
    if (std::strcmp(key, "name") == 0) {
        PushUtf8(state, object->GetName());
        return 1;
    }
    if (std::strcmp(key, "order") == 0) {
        lua_pushinteger(state, object->GetOrder());
        return 1;
    }
    if (std::strcmp(key, "parent") == 0) {
        // An object without a parent answers the empty object, as PushLuaObject replaces null by
        // it.
        PushLuaObject(state, object->GetParent());
        return 1;
    }
    if (std::strcmp(key, "parentField") == 0) {
        lua_pushinteger(state, object->GetParentField());
        return 1;
    }
    return IndexField(state, object, key, entry, mayAdd);
}

int ObjectNewIndex(lua_State* state) {
    TQuelvarineObject* object = Receiver(state);
    // Writing to an empty object or with a key that is not a string is ignored without an error,
    // whereas reading a field of an empty object raises one.
    if (lua_type(state, 2) != LUA_TSTRING || IsEmptyObject(object)) return 0;
    bool mayAdd = false;
    size_t length = 0;
    const char* key = lua_tolstring(state, 2, &length);
    FieldName* entry = CachedEntry(key);
    if (!entry) {
        PushNameValue(state, lua_upvalueindex(1), entry, mayAdd);
        // The value can go at once: an entry stays alive through the name table, and a method is
        // of no use to a write. For a method name entry stays null and mayAdd false, so the method
        // is kept.
        lua_pop(state, 1);
        if (entry) RememberEntry(key, length, entry);
    }
    const FieldDescriptor* field = FieldOfKey(state, object, key, entry, mayAdd, lua_upvalueindex(1));
    if (!field) {
        ReportUnknownField(object, key);
        return 0;
    }
    // Argument 3 of __newindex is the value to store.
    return SetFieldFromLua(state, object, field->id, field, 3);
}

int ObjectToString(lua_State* state) {
    TQuelvarineObject* object = *CheckLuaObject(state, 1, false);
    if (IsEmptyObject(object)) {
        lua_pushliteral(state, "---Empty---");
        return 1;
    }
    // Gives the name, the table and the id, such as "Door (3,12)". The casts are needed because %d
    // of lua_pushfstring reads an int.
    lua_pushfstring(state, "%s (%d,%d)", object->GetName().CStr(), static_cast<int>(object->GetId().table),
                    static_cast<int>(object->GetId().id));
    return 1;
}

int ObjectEquals(lua_State* state) {
    TQuelvarineObject* a = TestLuaObject(state, 1);
    TQuelvarineObject* b = TestLuaObject(state, 2);
    // Objects are equal when their ids are, whichever cells hold them. A cell without an object
    // equals no other cell.
    lua_pushboolean(state, a && b && a->GetId() == b->GetId());
    return 1;
}

int ObjectCollect(lua_State* state) {
    auto** cell = static_cast<TQuelvarineObject**>(lua_touserdata(state, 1));
    // Must happen before the cell's memory is freed: another userdata could get the same address,
    // and Receiver would take it for this cell without looking at its tag.
    if (static_cast<const void*>(cell) == knownReceiver) knownReceiver = nullptr;
    // A cell without an object holds no reference to give back.
    if (!cell || !*cell) return 0;
    TQuelvarineObject* object = *cell;
    *cell = nullptr;
    // The registry no longer holds this userdata when it is collected: forget its reference.
    if (const int reference = object->GetLuaReference(); reference != 0) {
        lua_rawgeti(state, LUA_REGISTRYINDEX, reference);
        // Cleared only when the slot still holds this very userdata. If the object has been given
        // a newer cell meanwhile, the reference belongs to that one and must stay.
        if (lua_rawequal(state, -1, 1)) object->SetLuaReference(0);
        lua_pop(state, 1);
    }
    // Gives back the reference that PushLuaObject took with AddRef.
    object->Release();
    return 0;
}

// A cell for the object (which holds one reference of it) with the class metatable.
void NewObjectCell(lua_State* state, TQuelvarineObject* object) {
    auto* cell = static_cast<ObjectCell*>(lua_newuserdatauv(state, sizeof(ObjectCell), 1));
    *cell = {object, &kCellTag};
    // The metatable, and with it the finalizer, comes last. Set earlier, it could let
    // ObjectCollect run on a cell whose pointer has not been written yet.
    luaL_setmetatable(state, kLuaObjectClassName);
}

// The constructor scripts find in the class table. Its cell has a null object, which the methods
// treat as empty.
int NewUnboundObject(lua_State* state) {
    NewObjectCell(state, nullptr);
    return 1;
}

// ---- methods

int MethodIsEmpty(lua_State* state) {
    lua_pushboolean(state, IsEmptyObject(Self(state)));
    return 1;
}

int MethodIsAnyObject(lua_State* state) {
    TQuelvarineObject* object = Self(state);
    lua_pushboolean(state, object && object->IsAnyObject());
    return 1;
}

int MethodGetId(lua_State* state) {
    TQuelvarineObject* object = Self(state);
    const TObjectId id = object ? object->GetId() : TObjectId();
    lua_createtable(state, 0, 2);
    lua_pushinteger(state, id.table);
    lua_setfield(state, -2, "tableId");
    lua_pushinteger(state, id.id);
    lua_setfield(state, -2, "id");
    return 1;
}

int MethodGetParent(lua_State* state) {
    TQuelvarineObject* object = Self(state);
    PushLuaObject(state, object ? object->GetParent() : nullptr);
    return 1;
}

// Keeps the reference and the converted path in a frame of their own, so that both are gone when
// the caller goes on to Lua calls that may raise. A path that cannot be followed gives null, which
// the script sees as the empty object.
TQuelvarineObject* WalkRelativePath(TQuelvarineObject* object, const char* path, bool report) {
    TQelObjRef current(object);
    if (!ParseFieldPath(Utf8CStringToWxString(path), current, report)) return nullptr;
    return current.Get();
}

int MethodGetObject(lua_State* state) {
    TQuelvarineObject* object = Self(state);
    const char* path = luaL_checkstring(state, 2);
    // Failures are reported unless the script passes false as its second argument.
    const bool report = OptBoolean(state, 3, true);
    PushLuaObject(state, object ? WalkRelativePath(object, path, report) : nullptr);
    return 1;
}

int MethodGetName(lua_State* state) {
    TQuelvarineObject* object = Self(state);
    lua_pushstring(state, object ? object->GetName().CStr() : "");
    return 1;
}

// The temporary string lives and dies here, away from the argument checks of MethodSetName, which
// may leave by a jump.
void Rename(TQuelvarineObject* object, const char* name) {
    object->SetName(TUtf8String(name));
}

int MethodSetName(lua_State* state) {
    TQuelvarineObject* object = Self(state);
    const char* name = luaL_checkstring(state, 2);
    if (object) Rename(object, name);
    return 0;
}

int MethodSetValue(lua_State* state) {
    TQuelvarineObject* object = Self(state);
    // A cell without an object ignores the write, but a field argument that is not a number raises
    // an error.
    if (!object) return 0;
    if (!lua_isnumber(state, 2)) {
        PushSetValueError(state, object, ", first argument is not a number.");
        return lua_error(state);
    }
    const auto field = static_cast<int32_t>(lua_tointeger(state, 2));
    TDataGroup* group = object->GetDataGroup();
    // An unknown field is passed on as a null descriptor, which WriteField turns into kind -1.
    return SetFieldFromLua(state, object, field, group && field >= 0 ? group->FindField(field) : nullptr, 3);
}

int MethodClearLink(lua_State* state) {
    TQuelvarineObject* object = Self(state);
    // A missing or non-numeric field is ignored; a number beyond the 32-bit range raises the
    // argument error.
    if (object && lua_isnumber(state, 2))
        object->StoreEmptyLink(CheckLuaInt32(state, 2, lua_tonumber(state, 2)), true);
    return 0;
}

// The typed getters: the field's value when it has that kind (the getter's default otherwise).
template <int32_t Kind> int MethodGetTyped(lua_State* state) {
    // The kind is fixed by the method's line in kMethods. Without an object or a numeric field the
    // method returns nothing, which a script sees as nil.
    TQuelvarineObject* object = Self(state);
    if (!object || !lua_isnumber(state, 2)) return 0;
    const int32_t field = CheckLuaInt32(state, 2, lua_tonumber(state, 2));
    return PushFieldValue(state, object, field, Kind) ? 1 : 0;
}

int MethodGetLink(lua_State* state) {
    TQuelvarineObject* object = Self(state);
    if (!object || !lua_isnumber(state, 2)) return 0;
    TQuelvarineObject* linked = object->GetLink(CheckLuaInt32(state, 2, lua_tonumber(state, 2)));
    // An unset link is answered with the empty object, so a script can go on to call isEmpty on
    // the result.
    PushLuaObject(state, linked);
    return 1;
}

int MethodGetLinks(lua_State* state) {
    TQuelvarineObject* object = Self(state);
    if (!object || !lua_isnumber(state, 2)) return 0;
    // The script gets the cached table itself. What it changes in there is seen by later readers
    // of the same field until InvalidateLinkListCache drops the table.
    PushLinkListTable(state, object, CheckLuaInt32(state, 2, lua_tonumber(state, 2)));
    return 1;
}

// The list getters answer an empty array for a field of another kind.
template <int32_t Kind> int MethodGetList(lua_State* state) {
    TQuelvarineObject* object = Self(state);
    if (!object || !lua_isnumber(state, 2)) return 0;
    const int32_t field = CheckLuaInt32(state, 2, lua_tonumber(state, 2));
    if (ObjectFieldKind(object, field) != Kind) {
        lua_newtable(state);
        return 1;
    }
    return PushFieldValue(state, object, field, Kind) ? 1 : 0;
}

int32_t DefaultLanguage(TQuelvarineObject* object) {
    TQuelvarine* project = Project(object);
    if (!project) return -1;
    // The default is the language the game object links to as its standard; -1 stands for none.
    TQelObjRef language = project->GetGameObject().GetLink(XmlId::GameStandardLanguage);
    return language.IsSet() ? language.GetId().id : -1;
}

TTextList* TextListOf(TQuelvarineObject* object, int32_t field) {
    // The field does not hold the texts itself. It links to a text object whose TextTextLanguages
    // list has an entry for each language.
    TQuelvarineObject* text = object->GetLink(field);
    if (!text || ObjectFieldKind(text, XmlId::TextTextLanguages) != eDataTextList) return nullptr;
    TTextList* list = nullptr;
    // Hands out the stored list and not a copy, which is why StoreLanguageText can change it in
    // place.
    text->GetTextListRef(XmlId::TextTextLanguages, list);
    return list;
}

int MethodGetTextStr(lua_State* state) {
    TQuelvarineObject* object = Self(state);
    if (!object || !lua_isnumber(state, 2)) return 0;
    const int32_t language = lua_isnumber(state, 3) ? static_cast<int32_t>(lua_tointeger(state, 3)) : DefaultLanguage(object);
    // Stays the answer when the field links to no text object or the list has no entry for the
    // language.
    const char* found = "";
    if (TTextList* list = TextListOf(object, CheckLuaInt32(state, 2, lua_tonumber(state, 2))))
        for (const TextValue& entry : *list)
            if (entry.language == language) {
                found = entry.text.CStr();
                break;
            }
    lua_pushstring(state, found);
    return 1;
}

void StoreLanguageText(TTextList& list, const char* text, int32_t language) {
    // Written in place, past the setters that count a change.
    CountProjectChange();
    // The first entry of the language is overwritten, so repeated writes do not lengthen the list.
    // Only a language not yet there is appended below.
    for (TextValue& entry : list)
        if (entry.language == language) {
            entry.text = TUtf8String(text);
            return;
        }
    TextValue entry;
    entry.text = TUtf8String(text);
    entry.language = language;
    list.push_back(entry);
}

int MethodSetTextStr(lua_State* state) {
    TQuelvarineObject* object = Self(state);
    // The text must be a real string; a number is ignored and not converted.
    if (!object || !lua_isnumber(state, 2) || lua_type(state, 3) != LUA_TSTRING) return 0;
    const int32_t language = lua_isnumber(state, 4) ? static_cast<int32_t>(lua_tointeger(state, 4)) : DefaultLanguage(object);
    if (TTextList* list = TextListOf(object, CheckLuaInt32(state, 2, lua_tonumber(state, 2))))
        StoreLanguageText(*list, lua_tostring(state, 3), language);
    return 0;
}

void PlaceBefore(const TQelObjRef& copy, TQuelvarineObject* before) {
    if (IsEmptyObject(before)) return;
    int32_t order = copy->GetOrder();
    // Moves the object until its order is no longer above that of the other one, which is read
    // anew in each round because a move may shift it too.
    while (order > before->GetOrder()) {
        copy.Move(0);
        // Ends the loop when a move no longer changes anything; without it, an object that cannot
        // move further would keep the loop running for ever.
        if (copy->GetOrder() == order) break;
        order = copy->GetOrder();
    }
    TQelObjRef parent = copy.GetParent();
    // The parent is told once, after the last move, and not for every step.
    parent.NotifyFieldChanged(copy.GetParentField());
}

TQuelvarineObject* Duplicate(TQuelvarineObject* object, const char* name, TQuelvarineObject* parent, int32_t parentField,
                             TQuelvarineObject* before) {
    TQuelvarine* project = Project(object);
    // Breadth-first over the whole owned tree, so that every copied link can be remapped.
    std::vector<TQelObjRef> owned;
    object->CollectOwnedObjects(owned);
    // Goes by index because the vector grows while it is walked: each object appends what it owns,
    // and the growth would invalidate an iterator.
    for (size_t i = 0; i < owned.size(); ++i)
        owned[i]->CollectOwnedObjects(owned);
    project->BeginCopy();
    const TQelObjRef target = parent ? TQelObjRef(parent) : TQelObjRef(object->GetParent());
    // A missing parent or a negative field falls back to the original's own, so a plain duplicate
    // becomes a sibling of the original.
    const int32_t field = parentField >= 0 ? parentField : object->GetParentField();
    TQelObjRef copy = project->CopyObject(TQelObjRef(object), target.IsSet() ? target.GetId() : TObjectId(), field);
    // The mark lets scripts delete the copy again, since MethodRemove refuses objects that are not
    // temporary.
    copy.SetTemporary(true);
    for (const TQelObjRef& child : owned) {
        // The original may be among the collected objects and has been copied already; a second
        // copy of it would be left over.
        if (child.Get() == object) continue;
        project->CopyObject(child, TObjectId(), -1).SetTemporary(true);
    }
    // Comes after the last copy, because a link can only be redirected to a copy that exists.
    project->FinishCopy(true);
    // An empty name keeps the one the copy was made with.
    if (name[0]) copy.SetName(TUtf8String(name));
    PlaceBefore(copy, before);
    return copy.Get();
}

int MethodDuplicate(lua_State* state) {
    TQuelvarineObject* object = Self(state);
    const char* name = luaL_checkstring(state, 2);
    // An argument of another type counts as absent and raises no error.
    TQuelvarineObject* parent = IsLuaObject(state, 3) ? TestLuaObject(state, 3) : nullptr;
    const int32_t field = lua_isnumber(state, 4) ? static_cast<int32_t>(lua_tointeger(state, 4)) : -1;
    TQuelvarineObject* before = IsLuaObject(state, 5) ? TestLuaObject(state, 5) : nullptr;
    if (IsEmptyObject(object)) return 0;
    // An empty parent is passed as null, which makes Duplicate use the original's parent.
    PushLuaObject(state, Duplicate(object, name, IsEmptyObject(parent) ? nullptr : parent, field, before));
    return 1;
}

TQuelvarineObject* CreateChild(TQuelvarineObject* object, int32_t field, int32_t table, const char* name,
                               TQuelvarineObject* before) {
    TQuelvarine* project = Project(object);
    TQelObjRef child = project->CreateObject(table, TQelObjRef(object), field, true);
    // A failed creation gives null, which MethodCreate pushes as the empty object.
    if (!child.IsSet()) return nullptr;
    child.SetName(TUtf8String(name));
    // Makes the new object removable through the remove method.
    child.SetTemporary(true);
    PlaceBefore(child, before);
    return child.Get();
}

int MethodCreate(lua_State* state) {
    TQuelvarineObject* object = Self(state);
    const int32_t field = static_cast<int32_t>(luaL_checkinteger(state, 2));
    const char* name = luaL_checkstring(state, 3);
    TQuelvarineObject* before = IsLuaObject(state, 4) ? TestLuaObject(state, 4) : nullptr;
    if (IsEmptyObject(object)) return 0;
    // The value -2 stands for a field whose target table is unknown, which includes a field the
    // object does not have.
    const int32_t table = HasField(object, field) ? object->GetLinkTargetTable(field) : -2;
    if (table == -2) {
        lua_pushfstring(state, "don't know which table the field %d has", static_cast<int>(field));
        return lua_error(state);
    }
    TQuelvarine* project = Project(object);
    // A table the project does not have gives the empty object instead of an error.
    if (!project->GetTable(table)) {
        PushLuaObject(state, nullptr);
        return 1;
    }
    PushLuaObject(state, CreateChild(object, field, table, name, before));
    return 1;
}

void RemoveTree(TQuelvarineObject* object) {
    std::vector<TQelObjRef> owned;
    object->CollectOwnedObjects(owned);
    // Goes backwards, so that what was collected last is deleted first; the object itself follows
    // when all the others are gone.
    for (auto it = owned.rbegin(); it != owned.rend(); ++it) it->DeleteObject();
    TQelObjRef(object).DeleteObject();
}

int MethodRemove(lua_State* state) {
    TQuelvarineObject* object = Self(state);
    // Only objects made by create or duplicate, or marked temporary elsewhere, can be removed; for
    // an empty one the same error is raised.
    if (IsEmptyObject(object) || !object->IsTemporary())
        return RaiseObjectBare(state, "can't remove an object which is not temporary");
    RemoveTree(object);
    return 0;
}

int MethodInfo(lua_State* state) {
    TQuelvarineObject* object = Self(state);
    if (IsEmptyObject(object)) return 0;
    TQuelvarine* project = Project(object);
    // The fixed entries begin with an underscore, which sets them apart from the field names added
    // below.
    lua_newtable(state);
    PushUtf8(state, project->GetTableSingularName(object->GetId().table, false));
    lua_setfield(state, -2, "_Type");
    PushUtf8(state, object->GetName());
    lua_setfield(state, -2, "_Name");
    lua_createtable(state, 0, 2);
    lua_pushinteger(state, object->GetId().table);
    lua_setfield(state, -2, "tableId");
    lua_pushinteger(state, object->GetId().id);
    lua_setfield(state, -2, "id");
    // Stores the finished inner table under _Id; the two calls before it filled that table and not
    // the outer one.
    lua_setfield(state, -2, "_Id");
    PushLuaObject(state, object->GetParent());
    lua_setfield(state, -2, "_Parent");
    if (TDataGroup* group = object->GetDataGroup())
        for (const FieldDescriptor& field : group->GetFields()) {
            if (field.type == eDataStringList) continue;
            // The entry is set only when a value was pushed. Otherwise lua_setfield would take the
            // result table itself for the value.
            if (PushFieldValue(state, object, field.id, field.type)) lua_setfield(state, -2, GetXMLNameChars(field.id));
        }
    return 1;
}

// Adds one level's line of a traceback: source, line and what the function is.
void AddTracebackLevel(lua_State* state, lua_State* thread, lua_Debug& level) {
    lua_getinfo(thread, "Slnt", &level);
    // The current line is -1 where none is known, as in C functions, and the number is then left
    // out.
    if (level.currentline > 0)
        lua_pushfstring(state, "\n\t%s:%d:", level.short_src, level.currentline);
    else
        lua_pushfstring(state, "\n\t%s:", level.short_src);
    if (level.name && *level.name)
        lua_pushfstring(state, " in function '%s'", level.name);
    else if (*level.what == 'm')
        lua_pushliteral(state, " in main chunk");
    else if (*level.what == 'C' || level.istailcall)
        lua_pushliteral(state, " ?");
    else
        lua_pushfstring(state, " in function <%s:%d>", level.short_src, level.linedefined);
    // Joins the place and the description, so each level leaves one string on the stack for
    // MethodDebug to count.
    lua_concat(state, 2);
}

// A traceback of up to 11 levels, "\n\t..." and the last levels when the stack is deeper.
int MethodDebug(lua_State* state) {
    int arg = 1;
    lua_State* thread = state;
    // With a thread as first argument, the message and the level each move one place on.
    if (lua_isthread(state, 1)) {
        thread = lua_tothread(state, 1);
        arg = 2;
    }
    // On the running thread the trace starts at level 1, which leaves out this function itself;
    // another thread is shown from its level 0.
    int level = static_cast<int>(luaL_optinteger(state, arg + 1, thread == state ? 1 : 0));
    const int base = lua_gettop(state);
    if (lua_isnoneornil(state, arg)) {
        lua_pushliteral(state, "stack traceback:");
    } else {
        lua_pushvalue(state, arg);
        lua_pushliteral(state, "\nstack traceback:");
    }
    bool skipped = false;
    lua_Debug record;
    while (lua_getstack(thread, level++, &record)) {
        // The loop condition has already advanced level, so 12 is passed for the first time when
        // level 12 is in hand, after levels 1 to 11 have been written.
        if (level > 12 && !skipped) {
            skipped = true;
            lua_Debug probe;
            if (!lua_getstack(thread, level + 10, &probe)) {
                // No level 23 exists, so at most 11 levels remain and leaving some out is not
                // worth it. Level 12 is taken again and this time written.
                --level;
            } else {
                lua_pushliteral(state, "\n\t...");
                while (lua_getstack(thread, level + 10, &probe)) ++level;
            }
            continue;
        }
        AddTracebackLevel(state, thread, record);
    }
    // Joins everything pushed since base: the heading and one string for each level.
    lua_concat(state, lua_gettop(state) - base);
    if (LogLevelEnabled(LOG_INFO)) LogPrintfUtf8(LOG_INFO, u"%s", lua_tostring(state, -1));
    return 1;
}

// The curve of a Curves object; raises for any other object.
const TCurve* CurveOf(lua_State* state, TQuelvarineObject* object) {
    const TCurve* curve = nullptr;
    // Other tables are not asked for a curve. The temporary reference is gone at the end of this
    // statement, before the error below can jump.
    if (object && object->GetId().table == TableId::Curves) curve = GetCurve(TQelObjRef(object));
    // Does not return when it raises, so the callers may use the result without a null test.
    if (!curve) RaiseObjectBare(state, "expected curve object");
    return curve;
}

int MethodCurveAt(lua_State* state) {
    TQuelvarineObject* object = Self(state);
    // The position is checked before the curve, so a missing number is the error reported first.
    const float position = static_cast<float>(luaL_checknumber(state, 2));
    PushPointTable(state, CurveOf(state, object)->GetPoint(position));
    return 1;
}

int MethodCurveDirection(lua_State* state) {
    TQuelvarineObject* object = Self(state);
    const float position = static_cast<float>(luaL_checknumber(state, 2));
    lua_pushnumber(state, CurveOf(state, object)->GetDirection(position));
    return 1;
}

int MethodCurveDerivate(lua_State* state) {
    TQuelvarineObject* object = Self(state);
    const float position = static_cast<float>(luaL_checknumber(state, 2));
    const CurvePoint derivative = CurveOf(state, object)->GetDerivative(position);
    lua_createtable(state, 0, 2);
    lua_pushnumber(state, derivative.x);
    lua_setfield(state, -2, "x");
    lua_pushnumber(state, derivative.y);
    lua_setfield(state, -2, "y");
    return 1;
}

// A name listed here hides a data field of the same name when a script reads it, because __index
// finds the method first. The null pair ends the list.
const luaL_Reg kMethods[] = {
    {"isEmpty", MethodIsEmpty},
    {"isAnyObject", MethodIsAnyObject},
    {"getId", MethodGetId},
    {"getParent", MethodGetParent},
    {"getObject", MethodGetObject},
    {"getName", MethodGetName},
    {"setName", MethodSetName},
    {"setValue", MethodSetValue},
    {"clearLink", MethodClearLink},
    {"setTextStr", MethodSetTextStr},
    {"getInt", MethodGetTyped<eDataInt>},
    {"getFloat", MethodGetTyped<eDataFloat>},
    {"getBool", MethodGetTyped<eDataBool>},
    {"getStr", MethodGetTyped<eDataString>},
    {"getPath", MethodGetTyped<eDataPath>},
    {"getSprite", MethodGetTyped<eDataSprite>},
    {"getRect", MethodGetTyped<eDataRect>},
    {"getPoint", MethodGetTyped<eDataPoint>},
    {"getLink", MethodGetLink},
    {"getLinks", MethodGetLinks},
    {"debug", MethodDebug},
    {"getPoints", MethodGetList<eDataPointList>},
    {"getRects", MethodGetList<eDataRectList>},
    {"getSprites", MethodGetList<eDataSpriteList>},
    {"getBools", MethodGetList<eDataBoolList>},
    {"getPaths", MethodGetList<eDataPathList>},
    {"getInts", MethodGetList<eDataIntList>},
    {"getFloats", MethodGetList<eDataFloatList>},
    {"getTexts", MethodGetList<eDataTextList>},
    {"getTextStr", MethodGetTextStr},
    {"duplicate", MethodDuplicate},
    {"create", MethodCreate},
    {"remove", MethodRemove},
    {"to", QelObjTo},
    {"info", MethodInfo},
    {"curveAt", MethodCurveAt},
    {"curveDirection", MethodCurveDirection},
    {"curveDerivate", MethodCurveDerivate},
    {nullptr, nullptr},
};

// ---- link-list tables and table proxies

void BuildNameIndex(lua_State* state, const void* table, TQuelvarineObject* object, int32_t field) {
    std::vector<TQelObjRef> links;
    object->GetLinks(field, 0, links);
    auto& index = nameIndexes[table];
    index.clear();
    // Runs from the last link to the first, so that the first of several equal names wins: for A,
    // B, A the entry of A is set to 3 and then to 1. Lua positions count from 1, hence i + 1.
    for (size_t i = links.size(); i-- > 0;) index[links[i].GetName().CStr()] = static_cast<lua_Integer>(i + 1);
    (void)state;
}

void PushLinkListTable(lua_State* state, TQuelvarineObject* object, int32_t field) {
    std::vector<CachedList>& cached = linkListCache[object->GetId()];
    for (const CachedList& entry : cached)
        if (entry.field == field && entry.reference != 0) {
            // As long as the cached table is valid, scripts get the same table for each read of
            // the field.
            lua_rawgeti(state, LUA_REGISTRYINDEX, entry.reference);
            return;
        }
    {
        // The block ends the vector's life before the registry calls below, which may raise.
        std::vector<TQelObjRef> links;
        object->GetLinks(field, 0, links);
        PushObjectList(state, links);
    }
    // luaL_ref takes one copy off the stack; the other stays as the result.
    lua_pushvalue(state, -1);
    const int reference = luaL_ref(state, LUA_REGISTRYINDEX);
    cached.push_back({field, reference});
    // The index goes by the table's address. That is sound only while the registry reference keeps
    // the table alive and the address taken.
    BuildNameIndex(state, lua_topointer(state, -1), object, field);
}

void DropCachedList(const CachedList& entry) {
    lua_State* state = GetLuaState();
    if (!state || entry.reference == 0) return;
    lua_rawgeti(state, LUA_REGISTRYINDEX, entry.reference);
    // Must come before the reference is given up. Once the table is collected, a new one could get
    // its address and would be answered from the old index.
    nameIndexes.erase(lua_topointer(state, -1));
    lua_pop(state, 1);
    luaL_unref(state, LUA_REGISTRYINDEX, entry.reference);
}

int TableIndex(lua_State* state) {
    lua_pushliteral(state, "tableId");
    lua_rawget(state, 1);
    // Two sorts of table share this metamethod. A proxy for a game table carries an integer
    // tableId, while a list of objects has none. The raw read above keeps the look-up from calling
    // this function again.
    const bool proxy = lua_isinteger(state, -1);
    const int32_t tableId = static_cast<int32_t>(lua_tointeger(state, -1));
    lua_pop(state, 1);
    TQuelvarine* game = GetScriptGame();
    if (proxy) {
        if (!game) return 0;
        if (lua_isinteger(state, 2)) {
            const lua_Integer k = lua_tointeger(state, 2);
            TTable* table = game->GetTable(tableId);
            TQuelvarineObject* found = nullptr;
            // Scripts count from 1 and the table from 0, so key 1 is object 0. A key outside the
            // range is logged and gives nil.
            if (!table || k < 1 || k > table->GetObjectCount() || !table->GetObjectAt(static_cast<int32_t>(k - 1), found)) {
                if (LogLevelEnabled(LOG_ERROR)) LogPrintf(LOG_ERROR, u"Index out of bounds %d", static_cast<int64_t>(k));
                return 0;
            }
            PushLuaObject(state, found);
            return 1;
        }
        if (lua_type(state, 2) != LUA_TSTRING) return 0;
        const char* key = lua_tostring(state, 2);
        // Lets a script read the number of objects as a plain field, the same count that
        // TableLength gives.
        if (std::strcmp(key, "__len") == 0) {
            lua_pushinteger(state, game->GetObjectCount(tableId));
            return 1;
        }
        // Declared outside the block, so that the reference and the converted name are gone before
        // PushLuaObject, which may raise. A name that is not found gives the empty object and not
        // nil.
        TQuelvarineObject* found = nullptr;
        {
            TQelObjRef object;
            if (game->FindObjectByName(Utf8CStringToWxString(key), tableId, object)) found = object.Get();
        }
        PushLuaObject(state, found);
        return 1;
    }
    if (lua_isinteger(state, 2)) {
        // Lua asks __index only for keys the table lacks. The raw read therefore gives nil, and
        // does so without calling this function again.
        lua_rawgeti(state, 1, lua_tointeger(state, 2));
        return 1;
    }
    if (lua_type(state, 2) != LUA_TSTRING) return 0;
    const char* key = lua_tostring(state, 2);
    if (auto it = nameIndexes.find(lua_topointer(state, 1)); it != nameIndexes.end()) {
        auto found = it->second.find(key);
        // The index covers the names of all links in the cached list, so a miss is final and no
        // scan follows.
        if (found == it->second.end()) return 0;
        lua_rawgeti(state, 1, found->second);
        return 1;
    }
    // A list without an index, such as one a script made through the class table, is searched
    // entry by entry. On a match the object is on top and becomes the result; other values are
    // passed over.
    lua_pushnil(state);
    while (lua_next(state, 1)) {
        TQuelvarineObject* object = TestLuaObject(state, -1);
        if (object && std::strcmp(object->GetName().CStr(), key) == 0) return 1;
        lua_pop(state, 1);
    }
    return 0;
}

int TableLength(lua_State* state) {
    lua_pushliteral(state, "tableId");
    lua_rawget(state, 1);
    const bool proxy = lua_isinteger(state, -1);
    const int32_t tableId = static_cast<int32_t>(lua_tointeger(state, -1));
    lua_pop(state, 1);
    TQuelvarine* game = GetScriptGame();
    // The raw length is used for lists because the length operator would call this function again.
    if (proxy)
        lua_pushinteger(state, game ? game->GetObjectCount(tableId) : 0);
    else
        lua_pushinteger(state, static_cast<lua_Integer>(lua_rawlen(state, 1)));
    return 1;
}

// The constructor behind the class table. Its table has no name index, so TableIndex searches it.
int NewLinkListTable(lua_State* state) {
    lua_newtable(state);
    luaL_setmetatable(state, kLuaTableClassName);
    return 1;
}

// The class table that getmetatable answers, with the constructor under "__call".
void SetClassTable(lua_State* state, lua_CFunction constructor) {
    lua_newtable(state);
    lua_pushcfunction(state, constructor);
    lua_setfield(state, -2, "__call");
    // With this field set, getmetatable gives scripts the class table instead of the real
    // metatable, and setmetatable refuses to replace the metatable.
    lua_setfield(state, -2, "__metatable");
}

} // namespace

// Lua looks __index and __newindex up in the metatable on every access of an object. A hash
// part far larger than its seven keys keeps each key in its own main slot for most string
// seeds, so that look-up does not walk a collision chain (luaL_newmetatable's table is sized
// for two keys and grows to eight slots).
constexpr int kMetatableSlots = 256;

// luaL_newmetatable with that hash part: the registered metatable of the name, made when missing.
void PushRoomyMetatable(lua_State* state, const char* name) {
    // A metatable registered earlier is returned with what it already holds.
    if (luaL_getmetatable(state, name) != LUA_TNIL) return;
    lua_pop(state, 1);
    lua_createtable(state, 0, kMetatableSlots);
    lua_pushstring(state, name);
    // Lua's argument checks use this field to name the type in their error messages.
    lua_setfield(state, -2, "__name");
    lua_pushvalue(state, -1);
    // luaL_checkudata and luaL_setmetatable look the metatable up under this name. The copy pushed
    // above is used up here, and the original stays for the caller.
    lua_setfield(state, LUA_REGISTRYINDEX, name);
}

// Builds the metatable with its name table, opens the name cache and then registers the table
// class. The stack is left as it was found.
void RegisterLuaObjectClass(lua_State* state) {
    PushRoomyMetatable(state, kLuaObjectClassName);
    luaL_newlib(state, kMethods); // the name table: methods, and field entries as names are used
    lua_createtable(state, 0, 1);
    lua_pushcfunction(state, CloseNameCache);
    lua_setfield(state, -2, "__gc");
    // The finalizer is already in place, as it must be: Lua only marks a table for finalization if
    // its metatable has __gc at the moment it is set.
    lua_setmetatable(state, -2);
    EmptyNameCache();
    nameCacheOpen = true;
    // Both closures get the same name table as upvalue 1, so an entry made by a read also serves a
    // write. The first uses up this copy and the second the original.
    lua_pushvalue(state, -1);
    lua_pushcclosure(state, ObjectIndex, 1);
    lua_setfield(state, -3, "__index");
    lua_pushcclosure(state, ObjectNewIndex, 1);
    lua_setfield(state, -2, "__newindex");
    const luaL_Reg metamethods[] = {{"__tostring", ObjectToString}, {"__eq", ObjectEquals}, {"__gc", ObjectCollect},
                                    {nullptr, nullptr}};
    luaL_setfuncs(state, metamethods, 0);
    SetClassTable(state, NewUnboundObject);
    lua_pop(state, 1);
    RegisterLuaTableClass(state);
}

void AddLuaObjectMethods(lua_State* state, const luaL_Reg* methods) {
    // The methods live in the name table, upvalue 1 of the class's __index.
    luaL_getmetatable(state, kLuaObjectClassName);
    lua_getfield(state, -1, "__index");
    if (lua_getupvalue(state, -1, 1)) {
        if (lua_istable(state, -1)) luaL_setfuncs(state, methods, 0);
        // A method may have replaced an entry of the same name, which can then be collected. A
        // slot still pointing to it would also hide the new method from __index.
        EmptyNameCache();
        lua_pop(state, 1);
    }
    lua_pop(state, 2);
}

void RegisterLuaTableClass(lua_State* state) {
    luaL_newmetatable(state, kLuaTableClassName);
    lua_pushcfunction(state, TableIndex);
    lua_setfield(state, -2, "__index");
    lua_pushcfunction(state, TableLength);
    lua_setfield(state, -2, "__len");
    SetClassTable(state, NewLinkListTable);
    lua_pop(state, 1);
    TQuelvarine* game = GetScriptGame();
    // Without a game the class exists but no table globals are made, so the game has to be set
    // before the registration.
    if (!game) return;
    for (int32_t table = 0; table < TableId::kGameTableCount; ++table) {
        lua_createtable(state, 0, 1);
        // Must be an integer and not a float, since TableIndex and TableLength recognise a proxy
        // by lua_isinteger. The objects themselves are fetched on access.
        lua_pushinteger(state, table);
        lua_setfield(state, -2, "tableId");
        luaL_setmetatable(state, kLuaTableClassName);
        lua_setglobal(state, game->GetTablePluralName(table, false).CStr());
    }
}

void PushLuaObject(lua_State* state, TQuelvarineObject* object) {
    if (!object) object = EmptyObject();
    if (!object) {
        lua_pushnil(state);
        return;
    }
    if (const int reference = object->GetLuaReference(); reference != 0) {
        // An object keeps one userdata for as long as its reference holds, so scripts can use it
        // as a table key. The type test catches a slot that holds something else, and a new cell
        // is then made.
        if (lua_rawgeti(state, LUA_REGISTRYINDEX, reference) == LUA_TUSERDATA) return;
        lua_pop(state, 1);
    }
    // The cell owns the added reference until ObjectCollect releases it.
    NewObjectCell(state, object->AddRef());
    lua_pushvalue(state, -1);
    // The registry keeps the cell alive even when no script does, until ReleaseLuaObject gives the
    // reference back or the state closes.
    object->SetLuaReference(luaL_ref(state, LUA_REGISTRYINDEX));
}

TQuelvarineObject** CheckLuaObject(lua_State* state, int index, bool remove) {
    // Raises for any value of another class. The pointer inside may still be null, so callers have
    // to test it.
    auto** cell = static_cast<TQuelvarineObject**>(luaL_checkudata(state, index, kLuaObjectClassName));
    // Later arguments move down by one place when the object is removed.
    if (remove) lua_remove(state, index);
    return cell;
}

bool GetLuaObjectArg(lua_State* state, TQelObjRef& out, int index) {
    // A wrong argument leaves through the type error, so the function returns only with true.
    out = *CheckLuaObject(state, index, false);
    return true;
}

bool IsLuaObject(lua_State* state, int index) {
    // True for a cell without an object as well; TestLuaObject gives null both for that and for a
    // foreign value.
    return luaL_testudata(state, index, kLuaObjectClassName) != nullptr;
}

TQuelvarineObject* TestLuaObject(lua_State* state, int index) {
    auto** cell = static_cast<TQuelvarineObject**>(luaL_testudata(state, index, kLuaObjectClassName));
    return cell ? *cell : nullptr;
}

void ReleaseLuaObject(TObjectId object, int32_t reference) {
    // After the state has been closed there is no registry to give the reference back to, and only
    // the cache is looked at.
    if (lua_State* state = GetLuaState(); state && reference != 0) luaL_unref(state, LUA_REGISTRYINDEX, reference);
    InvalidateLinkListCache(object, -1);
}

void InvalidateLinkListCache(TObjectId object, int32_t field) {
    // An id that is none stands for all objects; otherwise field -1 stands for all fields of the
    // one object.
    if (object.IsNone()) {
        for (const auto& [id, entries] : linkListCache)
            for (const CachedList& entry : entries) DropCachedList(entry);
        linkListCache.clear();
        return;
    }
    auto it = linkListCache.find(object);
    if (it == linkListCache.end()) return;
    auto& entries = it->second;
    for (auto entry = entries.begin(); entry != entries.end();) {
        if (field == -1 || entry->field == field) {
            DropCachedList(*entry);
            entry = entries.erase(entry);
        } else {
            ++entry;
        }
    }
    // Drops the object's own entry when no list is left, so that the cache does not fill up with
    // empty ones.
    if (entries.empty()) linkListCache.erase(it);
}

int32_t FieldIdByName(TQuelvarineObject* object, const char* name) {
    if (!object) return -1;
    // The V is only a prefix when a capital follows: VSpeed becomes Speed, but Value keeps its V.
    if (name[0] == 'V' && name[1] >= 'A' && name[1] <= 'Z') ++name;
    TQuelvarine* project = Project(object);
    TDataGroup* group = object->GetDataGroup();
    if (!project || !group) return -1;
    const size_t length = std::strlen(name);
    const int32_t table = object->GetId().table;
    const auto qualifiedId = [&](int32_t singularTable) {
        // Puts the table's singular name in front. For a table called Door, the key Speed is tried
        // as DoorSpeed first and as plain Speed after that.
        std::string qualified = project->GetTableSingularName(singularTable, false).ToStdString();
        qualified.append(name, length);
        return GetXMLNameIdChars(qualified.data(), qualified.size());
    };
    int32_t id = qualifiedId(table);
    // A known name is not enough: the object's group must have the field, or the next spelling is
    // tried.
    if (id >= 0 && group->FindField(id)) return id;
    id = GetXMLNameIdChars(name, length);
    if (id >= 0 && group->FindField(id)) return id;
    // Objects of the three active tables may also use the field names of the table they correspond
    // to. These ids are not checked against the group here; FieldOfName does that before it uses
    // one.
    if (table == TableId::ActiveTexts) return qualifiedId(TableId::Texts);
    if (table == TableId::ActiveActions) return qualifiedId(TableId::Actions);
    if (table == TableId::ActiveAnimations) return qualifiedId(TableId::Animations);
    return -1;
}

bool OptBoolean(lua_State* state, int index, bool fallback) {
    // Any value but a boolean, nil and a missing argument included, gives the fallback.
    return lua_isboolean(state, index) ? lua_toboolean(state, index) != 0 : fallback;
}

void* ToUserdata(lua_State* state, int index) {
    return lua_touserdata(state, index);
}

void DumpLuaStack(lua_State* state) {
    if (!LogLevelEnabled(LOG_INFO)) return;
    const int top = lua_gettop(state);
    if (top == 0) LogPrintf(LOG_INFO, u"stack is emtpy");
    for (int i = 1; i <= top; ++i) {
        // Each type is read by its own function. lua_tostring is kept to real strings because it
        // would convert a number on the stack, and the dump must change nothing.
        switch (lua_type(state, i)) {
        case LUA_TBOOLEAN: LogPrintf(LOG_INFO, u"%d %s", i, lua_toboolean(state, i) ? u"true" : u"false"); break;
        case LUA_TNUMBER: LogPrintf(LOG_INFO, u"%d %g", i, lua_tonumber(state, i)); break;
        case LUA_TSTRING: LogPrintf(LOG_INFO, u"%d '%s'", i, Utf8CStringToWxString(lua_tostring(state, i))); break;
        default: LogPrintf(LOG_INFO, u"%d %s", i, Utf8CStringToWxString(luaL_typename(state, i))); break;
        }
    }
}
