// LuaSavegameState: one recursive walk per direction. The store walk keeps each level's key and
// value on the stack, so the stack height is the nesting depth. A savegame is a file players
// share: the restore takes a function only into a table the game itself marked for functions
// before the restore, and only when its text is that of a function in the game's own scripts.
#include "player/script/LuaSavegameState.h"

#include <lua.hpp>

#include <algorithm>
#include <string>
#include <vector>

#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/game/ObjectLuaCode.h"
#include "data/model/TQuelvarine.h"
#include "data/model/TQuelvarineObject.h"
#include "files/Base64.h"
#include "lua/LuaEnvironment.h"
#include "lua/LuaObjectClass.h"
#include "lua/LuaState.h"
#include "lua/ObjectPaths.h"
#include "platform/MessageLog.h"
#include "player/script/LuaFileAccess.h"
#include "player/script/LuaFunctionSource.h"

namespace {

// The stack height beyond which a table's contents are not walked (ten nested levels).
constexpr int kMaxStackForNesting = 19;
// A table on this level below the globals is stored empty, so a restore fills none deeper:
// a savegame's nesting is bounded only by its object count, and each level is one more C call
// and two more stack slots.
constexpr int kEmptyLevel = 10;
constexpr int32_t kQuiet = TQuelvarineObject::kQuietIfDifferent;

bool HasRawField(lua_State* state, int table, const char* key) {
    lua_pushstring(state, key);
    const bool present = lua_rawget(state, table) != LUA_TNIL;
    lua_pop(state, 1);
    return present;
}

wxString KeyText(lua_State* state, int key) {
    if (lua_type(state, key) == LUA_TSTRING) return Utf8CStringToWxString(lua_tostring(state, key));
    const double number = std::clamp(lua_tonumber(state, key), -2147483648.0, 2147483647.0);
    return wxString::Format(u"%d", static_cast<int32_t>(number));
}

// The text of a number or string value by Lua's own conversion, leaving the value untouched.
wxString ScalarText(lua_State* state, int value) {
    lua_pushvalue(state, value);
    size_t length = 0;
    const char* text = lua_tolstring(state, -1, &length);
    wxString result = Utf8ToWxString(std::string(text, length));
    lua_pop(state, 1);
    return result;
}

// As text only: a savegame is a file players share, and Lua's bytecode loader trusts its input.
wxString FunctionText(lua_State* state, int value) {
    std::string chunk;
    if (!FunctionSourceChunk(state, value, chunk)) {
        if (LogLevelEnabled(LOG_ERROR)) LogPrintf(LOG_ERROR, u"unable to dump given function");
        return wxString();
    }
    return Utf8ToWxString(Base64Encode(chunk.data(), static_cast<int32_t>(chunk.size())));
}

void StoreTable(TQuelvarine& game, lua_State* state, int table, const TQelObjRef& parent,
                const wxString& globalName) {
    const bool global = !parent.IsSet();
    const bool saveFunctions = !global && HasRawField(state, table, "_savefunctions_");
    lua_checkstack(state, 4);
    lua_pushnil(state);
    while (lua_next(state, table)) {
        const int key = lua_gettop(state) - 1, value = key + 1;
        const int keyType = lua_type(state, key), valueType = lua_type(state, value);
        const wxString name =
            (keyType == LUA_TNUMBER || keyType == LUA_TSTRING) ? KeyText(state, key) : wxString();
        bool skip = name.empty() && keyType != LUA_TSTRING && keyType != LUA_TNUMBER;
        skip = skip || (global && IsBuiltinGlobal(name));
        switch (valueType) {
        case LUA_TBOOLEAN:
        case LUA_TNUMBER:
        case LUA_TSTRING:
            break;
        case LUA_TFUNCTION:
            skip = skip || !saveFunctions;
            break;
        case LUA_TTABLE:
            skip = skip || HasRawField(state, value, "_temporary_");
            break;
        case LUA_TUSERDATA:
            skip = skip || !IsLuaObject(state, value);
            break;
        default:
            skip = true;
        }
        if (!skip) {
            // The table keeps no active-object link, so a global entry is a plain top-level object.
            const TQelObjRef entry = game.CreateObject(TableId::ScriptVariables, parent,
                                                       global ? -1 : XmlId::ScriptVariableItems, false);
            entry.SetName(TUtf8String(name));
            entry.SetInt(XmlId::ScriptVariableKeyType, keyType, kQuiet);
            entry.SetInt(XmlId::ScriptVariableValueType, valueType, kQuiet);
            entry.SetBool(XmlId::ScriptVariableIsGlobalVar, global, kQuiet);
            const wxString& owner = global ? name : globalName;
            if (valueType == LUA_TBOOLEAN) {
                entry.SetString(XmlId::ScriptVariableValue,
                                wxString(lua_toboolean(state, value) ? u"true" : u"false"), kQuiet);
            } else if (valueType == LUA_TNUMBER || valueType == LUA_TSTRING) {
                entry.SetString(XmlId::ScriptVariableValue, ScalarText(state, value), kQuiet);
            } else if (valueType == LUA_TFUNCTION) {
                entry.SetString(XmlId::ScriptVariableValue, FunctionText(state, value), kQuiet);
            } else if (valueType == LUA_TUSERDATA) {
                const TObjectId id = TQelObjRef(TestLuaObject(state, value)).GetId();
                entry.SetString(XmlId::ScriptVariableValue, wxString::Format(u"(%d,%d)", id.table, id.id),
                                kQuiet);
            } else if (lua_gettop(state) > kMaxStackForNesting) {
                if (LogLevelEnabled(LOG_WARNING))
                    LogPrintf(LOG_WARNING,
                              u"The whole lua table '%s' was not saved because there are more than 10 nested "
                              u"levels. "
                              u"Either fix possible cyclic reference or use '_temporary_' field to avoid "
                              u"table being "
                              u"stored in savegames.",
                              owner);
            } else {
                StoreTable(game, state, value, entry, owner);
            }
        }
        lua_pop(state, 1);
    }
}

void PushStoredKey(lua_State* state, const TQelObjRef& entry) {
    const std::string name = entry.GetName().ToStdString();
    if (entry.GetInt(XmlId::ScriptVariableKeyType) == LUA_TNUMBER &&
        lua_stringtonumber(state, name.c_str()) != 0)
        return;
    lua_pushlstring(state, name.data(), name.size());
}

// The texts a function of the savegame must come from: the game's scripts and action parts,
// and the script files its scripts ran. Gathered once per restore, when a function asks.
class GameSources {
public:
    explicit GameSources(const TQuelvarine& game) : game(game) {}
    bool Define(lua_State* state, const std::string& chunk) {
        if (!gathered) Gather();
        return std::any_of(texts.begin(), texts.end(),
                           [&](const std::string& text) { return IsFunctionTextOf(state, chunk, text); });
    }

private:
    void Gather() {
        gathered = true;
        for (const int32_t table : {TableId::Scripts, TableId::ActionParts}) {
            std::vector<TQelObjRef> objects;
            game.GetObjects(table, objects, false);
            for (const TQelObjRef& object : objects)
                if (std::string code = ObjectLuaCode(object); !code.empty()) texts.push_back(std::move(code));
        }
        const std::vector<std::string>& files = LoadedScriptFileTexts();
        texts.insert(texts.end(), files.begin(), files.end());
    }

    const TQuelvarine& game;
    std::vector<std::string> texts;
    bool gathered = false;
};

// An empty text is a function that could not be saved (nil); one that the game's scripts do
// not hold, or that is not meant for this table, is no value at all.
enum class StoredFunction { Nil, Game, Foreign };

StoredFunction CheckStoredFunction(lua_State* state, const TQelObjRef& entry, bool markedByGame,
                                   GameSources& sources, std::string& code) {
    code = Base64Decode(entry.GetString(XmlId::ScriptVariableValue).ToUtf8());
    if (code.empty()) return StoredFunction::Nil;
    return markedByGame && sources.Define(state, code) ? StoredFunction::Game : StoredFunction::Foreign;
}

// Numbers come back in their own subtype: "42" as the integer 42, "42.0" as the float.
void PushStoredValue(lua_State* state, const TQelObjRef& entry, int32_t type) {
    const std::string text = entry.GetString(XmlId::ScriptVariableValue).ToUtf8();
    switch (type) {
    case LUA_TBOOLEAN:
        lua_pushboolean(state, text == "true");
        break;
    case LUA_TNUMBER:
        if (lua_stringtonumber(state, text.c_str()) == 0) lua_pushnumber(state, 0);
        break;
    case LUA_TUSERDATA: {
        TQelObjRef object;
        ResolveObjectReference(Utf8ToWxString(text), object, false);
        PushLuaObject(state, object.Get());
        break;
    }
    default:
        lua_pushlstring(state, text.data(), text.size());
    }
}

// Only what a store writes comes back: a savegame is a file players share, and an entry under
// an engine name or of another kind would replace the engine's own globals.
bool IsStorable(const TQelObjRef& entry, bool global) {
    const int32_t keyType = entry.GetInt(XmlId::ScriptVariableKeyType);
    if (keyType != LUA_TNUMBER && keyType != LUA_TSTRING) return false;
    switch (entry.GetInt(XmlId::ScriptVariableValueType)) {
    case LUA_TBOOLEAN:
    case LUA_TNUMBER:
    case LUA_TSTRING:
    case LUA_TTABLE:
    case LUA_TUSERDATA:
        break;
    case LUA_TFUNCTION:
        if (global) return false;
        break;
    default:
        return false;
    }
    return !global || !IsBuiltinGlobal(entry.GetName().ToWxString());
}

// markedByGame: the table held a "_savefunctions_" entry before the restore touched it; level:
// how far the table lies below the globals (0 for the globals).
void RestoreEntries(lua_State* state, int table, const std::vector<TQelObjRef>& entries, int level,
                    bool markedByGame, GameSources& sources) {
    const bool global = level == 0;
    lua_checkstack(state, 4);
    for (const TQelObjRef& entry : entries) {
        if (!IsStorable(entry, global)) {
            QEL_LOG(LOG_WARNING,
                    u"The saved Lua value '%s' was not restored: savegames do not hold such a value",
                    entry.GetName().ToWxString());
            continue;
        }
        const int32_t type = entry.GetInt(XmlId::ScriptVariableValueType);
        std::string code;
        const StoredFunction function = type == LUA_TFUNCTION
                                            ? CheckStoredFunction(state, entry, markedByGame, sources, code)
                                            : StoredFunction::Nil;
        if (function == StoredFunction::Foreign) {
            QEL_LOG(LOG_WARNING,
                    u"The saved Lua function '%s' was not restored: only functions of the game's own scripts "
                    u"come back, into tables the game marked with '_savefunctions_'",
                    entry.GetName().ToWxString());
            continue;
        }
        PushStoredKey(state, entry);
        const int key = lua_gettop(state);
        if (type == LUA_TFUNCTION) {
            // The game's own text; one that does not load leaves the load error's message.
            if (function == StoredFunction::Nil)
                lua_pushnil(state);
            else
                luaL_loadbufferx(state, code.data(), code.size(), "=savegame", "t");
            lua_rawset(state, table);
            continue;
        }
        if (type != LUA_TTABLE) {
            PushStoredValue(state, entry, type);
            lua_rawset(state, table);
            continue;
        }
        // Raw access: the walk holds C++ objects, so no metamethod of the game (a strict global
        // table refusing the savegame's unknown names) may raise through it.
        lua_pushvalue(state, key);
        const int existing = lua_rawget(state, table);
        if (existing != LUA_TNIL && existing != LUA_TTABLE) {
            lua_settop(state, key - 1);
            continue;
        }
        if (existing == LUA_TNIL) {
            lua_pop(state, 1);
            lua_newtable(state);
        }
        // A table the savegame brings is no table the game marked.
        const bool marked = existing == LUA_TTABLE && HasRawField(state, key + 1, "_savefunctions_");
        std::vector<TQelObjRef> items;
        if (level + 1 < kEmptyLevel) entry.GetLinksSorted(XmlId::ScriptVariableItems, items);
        RestoreEntries(state, key + 1, items, level + 1, marked, sources);
        if (existing == LUA_TNIL) lua_rawset(state, table);
        lua_settop(state, key - 1);
    }
}

} // namespace

void StoreLuaState(TQuelvarine& game) {
    lua_State* state = GetLuaState();
    if (!state) return;
    lua_settop(state, 0);
    lua_pushglobaltable(state);
    StoreTable(game, state, 1, TQelObjRef(), wxString());
    lua_settop(state, 0);
}

void RestoreLuaState(TQuelvarine& game) {
    lua_State* state = GetLuaState();
    if (!state) return;
    std::vector<TQelObjRef> objects, globals;
    game.GetObjects(TableId::ScriptVariables, objects, false);
    for (const TQelObjRef& object : objects)
        if (object.GetBool(XmlId::ScriptVariableIsGlobalVar)) globals.push_back(object);
    if (globals.empty()) return;
    lua_settop(state, 0);
    lua_pushglobaltable(state);
    GameSources sources(game);
    RestoreEntries(state, 1, globals, 0, false, sources);
    lua_settop(state, 0);
}
