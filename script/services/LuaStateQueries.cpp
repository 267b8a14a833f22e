// The Lua language service's protected reads of the engine's Lua state. Lua raises by longjmp:
// the protected functions hold no C++ object with a destructor across a call that may raise,
// and hand plain results back through a record that lives in the caller's frame.
#include "script/services/LuaStateQueries.h"

#include <lua.hpp>

#include <cstring>

#include "data/model/TDataGroup.h"
#include "data/model/TQuelvarine.h"
#include "data/model/TQuelvarineObject.h"
#include "data/model/TTable.h"
#include "files/XmlNameTable.h"
#include "lua/LuaObjectClass.h"

namespace {

// What the protected member read found.
struct MemberRead {
    // Borrowed from the caller of LuaMemberNames, which keeps the path alive during the read.
    const std::vector<LuaPathKey>* path = nullptr;
    std::vector<std::string> keys;
    // The engine value's kind: none, a table with a table id, an object list, an object.
    enum { kNoEngineValue, kEngineTable, kEngineList, kEngineObject } engine = kNoEngineValue;
    // Has a meaning only for kEngineTable and kEngineObject; objects below is filled only for
    // kEngineList.
    int32_t tableId = 0;
    std::vector<TQuelvarineObject*> objects;
};

// The string key at index -2 of a traversal.
void AddKey(lua_State* state, std::vector<std::string>& keys) {
    size_t length = 0;
    // Callers check that the key is a string first: lua_tolstring would convert a number key in
    // place and confuse the next lua_next. The explicit length keeps embedded zero bytes.
    const char* key = lua_tolstring(state, -2, &length);
    keys.emplace_back(key, length);
}

void AddObject(std::vector<TQuelvarineObject*>& objects, TQuelvarineObject* object) {
    objects.push_back(object);
}

// The object of an engine-object userdata at index, null when it is none or empty.
TQuelvarineObject* ObjectAt(lua_State* state, int index) {
    // For a userdata lua_rawlen gives the block size, so a block too small to hold a pointer is
    // never read as one.
    if (lua_type(state, index) != LUA_TUSERDATA || lua_rawlen(state, index) < sizeof(void*)) return nullptr;
    return *static_cast<TQuelvarineObject**>(lua_touserdata(state, index));
}

// The "__name" of the metatable of the value at index, or null.
const char* MetatableName(lua_State* state, int index) {
    // lua_getmetatable pushes nothing when there is no metatable, so this exit has nothing to pop.
    if (!lua_getmetatable(state, index)) return nullptr;
    lua_getfield(state, -1, "__name");
    const char* name = lua_type(state, -1) == LUA_TSTRING ? lua_tostring(state, -1) : nullptr;
    // The metatable stays referenced by the value, so the name outlives the pop.
    lua_pop(state, 2);
    return name;
}

int ReadGlobalProtected(lua_State* state) {
    const char* name = static_cast<const char*>(lua_touserdata(state, 1));
    lua_rawgeti(state, LUA_REGISTRYINDEX, LUA_RIDX_GLOBALS);
    // Honours an __index metamethod on the globals table, so a name supplied that way counts as
    // existing. Such a metamethod may raise, which is why this runs under lua_pcall.
    lua_getfield(state, -1, name);
    lua_pushboolean(state, !lua_isnil(state, -1));
    return 1;
}

int ReadGlobalNamesProtected(lua_State* state) {
    auto* keys = static_cast<std::vector<std::string>*>(lua_touserdata(state, 1));
    lua_rawgeti(state, LUA_REGISTRYINDEX, LUA_RIDX_GLOBALS);
    // A nil key starts the traversal. Each round pops the value and leaves the key for lua_next to
    // continue from.
    lua_pushnil(state);
    while (lua_next(state, -2) != 0) {
        if (lua_type(state, -2) == LUA_TSTRING) AddKey(state, *keys);
        lua_pop(state, 1);
    }
    return 0;
}

// Follows the path from the globals table, collects the string keys of the value it reaches, then
// classifies that value by its metatable's name. Results go into the MemberRead as they are found.
int ReadMembersProtected(lua_State* state) {
    auto* read = static_cast<MemberRead*>(lua_touserdata(state, 1));
    const std::vector<LuaPathKey>& path = *read->path;
    lua_rawgeti(state, LUA_REGISTRYINDEX, LUA_RIDX_GLOBALS);
    for (size_t i = 0; i < path.size(); i++) {
        const LuaPathKey& key = path[i];
        if (key.isNumber)
            lua_geti(state, -1, key.number);
        else
            lua_getfield(state, -1, key.text.c_str());
        // Removes the parent beneath the child, so one value stays on the stack however long the
        // path is: globals, then a, then a.b.
        lua_remove(state, -2);
        const int type = lua_type(state, -1);
        // Nothing else is followed further or listed; the record is left empty.
        if (type != LUA_TTABLE && type != LUA_TUSERDATA) return 0;
    }
    // An absolute index, so the pushes below do not shift it.
    const int value = lua_gettop(state);
    if (lua_type(state, value) == LUA_TTABLE) {
        lua_pushnil(state);
        while (lua_next(state, value) != 0) {
            if (lua_type(state, -2) == LUA_TSTRING) AddKey(state, read->keys);
            lua_pop(state, 1);
        }
    }
    const char* name = MetatableName(state, value);
    if (name == nullptr) return 0;
    if (std::strcmp(name, kLuaTableClassName) == 0) {
        lua_getfield(state, value, "tableId");
        // A numeric tableId marks a whole engine table, whose objects are fetched later through
        // the game. Without one the value is a list, and its elements are collected here.
        if (lua_type(state, -1) == LUA_TNUMBER) {
            read->engine = MemberRead::kEngineTable;
            read->tableId = static_cast<int32_t>(lua_tointeger(state, -1));
            return 0;
        }
        read->engine = MemberRead::kEngineList;
        const lua_Unsigned length = lua_rawlen(state, value);
        for (lua_Unsigned i = 1; i <= length; i++) {
            lua_geti(state, value, lua_Integer(i));
            if (TQuelvarineObject* object = ObjectAt(state, -1)) AddObject(read->objects, object);
            lua_pop(state, 1);
        }
    } else if (std::strcmp(name, kLuaObjectClassName) == 0) {
        lua_getfield(state, value, "tableId");
        read->engine = MemberRead::kEngineObject;
        // lua_tointeger yields 0 when the field is not a number.
        read->tableId = static_cast<int32_t>(lua_tointeger(state, -1));
    }
    return 0;
}

// Runs a protected read with one light userdata argument; false when it raised. The stack
// keeps its height.
bool RunProtected(lua_State* state, lua_CFunction function, void* argument, bool* result) {
    const int top = lua_gettop(state);
    // Fails before anything is pushed, and *result keeps the value the caller gave it.
    if (!lua_checkstack(state, 8)) return false;
    lua_pushcfunction(state, function);
    lua_pushlightuserdata(state, argument);
    const bool ok = lua_pcall(state, 1, result != nullptr ? 1 : 0, 0) == LUA_OK;
    if (ok && result != nullptr) *result = lua_toboolean(state, -1);
    // Drops either the result or the error message, whichever lua_pcall left.
    lua_settop(state, top);
    return ok;
}

// How many leading characters of a data field's XML name the member name drops.
size_t FieldPrefixLength(int32_t tableId, const TTable* table) {
    switch (tableId) {
    case -1:
    // The caller passes a null table with -1, so this case must return without touching table.
    case 24:
        return 4;
    case 25:
        return 6;
    case 26:
        return 9;
    default: {
        const size_t length = table->GetName().ToUtf8().size();
        // Counts the UTF-8 bytes of the table's name less two: a name of 5 bytes drops 3. The test
        // keeps a shorter name from wrapping below zero.
        return length >= 2 ? length - 2 : 0;
    }
    }
}

void AddDataFields(const TDataGroup* group, size_t skip, std::vector<LuaMemberName>& out) {
    if (group == nullptr) return;
    for (const FieldDescriptor& field : group->GetFields()) {
        const std::string name = GetXMLNameChars(field.GetId());
        // With skip 4, a name of 9 characters keeps its last 5. The size test matters because
        // substr throws when the start lies beyond the end.
        out.push_back({name.size() > skip ? name.substr(skip) : std::string(), true});
    }
}

// Runs after the protected call has returned, so it is free to hold strings, vectors and object
// references.
void AddEngineMembers(const MemberRead& read, TQuelvarine* game, std::vector<LuaMemberName>& out) {
    switch (read.engine) {
    case MemberRead::kNoEngineValue:
        return;
    case MemberRead::kEngineList:
        for (TQuelvarineObject* object : read.objects)
            out.push_back({object->GetName().ToStdString(), true});
        return;
    case MemberRead::kEngineTable: {
        // Without a game or a table of that id, the value adds no names.
        TTable* table = game != nullptr ? game->GetTable(read.tableId) : nullptr;
        if (table == nullptr) return;
        std::vector<TQelObjRef> objects;
        table->GetObjects(objects, false);
        for (const TQelObjRef& object : objects)
            if (object.Get() != nullptr) out.push_back({object.Get()->GetName().ToStdString(), true});
        return;
    }
    case MemberRead::kEngineObject: {
        // These names are offered for any engine object, even without a game; the data fields that
        // follow need one.
        for (const char* fixed : {"id", "empty", "tableId", "name", "order", "parent", "parentField"})
            out.push_back({fixed, true});
        if (game == nullptr) return;
        // Table id -1 stands for the game object itself, which is reached without GetTable.
        if (read.tableId == -1) {
            TQelObjRef gameObject = game->GetGameObject();
            if (gameObject.Get() != nullptr)
                AddDataFields(gameObject.Get()->GetDataGroup(), FieldPrefixLength(-1, nullptr), out);
        } else if (TTable* table = game->GetTable(read.tableId)) {
            AddDataFields(table->GetDataGroup(), FieldPrefixLength(read.tableId, table), out);
        }
        return;
    }
    }
}

} // namespace

bool LuaGlobalExists(lua_State* state, const std::string& name) {
    bool exists = false;
    if (state == nullptr) return false;
    // The cast only satisfies the void* parameter; the protected function just reads the name. A
    // read that raises counts as a missing global.
    return RunProtected(state, ReadGlobalProtected, const_cast<char*>(name.c_str()), &exists) && exists;
}

void ForEachLuaGlobalName(lua_State* state, const std::function<void(const std::string&)>& visit) {
    if (state == nullptr) return;
    std::vector<std::string> keys;
    // Names are gathered first and visited afterwards, so the visitor runs outside the protected
    // call and may throw. If the traversal raises, the names found so far are still visited.
    RunProtected(state, ReadGlobalNamesProtected, &keys, nullptr);
    for (const std::string& key : keys)
        visit(key);
}

std::vector<LuaMemberName> LuaMemberNames(lua_State* state, TQuelvarine* game,
                                          const std::vector<LuaPathKey>& path) {
    std::vector<LuaMemberName> names;
    // An empty path would make the protected read list the globals table itself.
    if (state == nullptr || path.empty()) return names;
    MemberRead read;
    read.path = &path;
    RunProtected(state, ReadMembersProtected, &read, nullptr);
    // Keys found in the Lua value are added with false and engine members after them with true,
    // which the caller uses to choose the row's kind.
    for (std::string& key : read.keys)
        names.push_back({std::move(key), false});
    AddEngineMembers(read, game, names);
    return names;
}
