// LuaPluginLoader: plug-in sources come from the packed game (PluginData, with the config.ini
// member in PluginDirectory) or, for an unpacked game, from "plugins/<directory>/".
#include "player/script/LuaPluginLoader.h"

#include "player/script/LuaActionPartHooks.h"

#include <lua.hpp>
#include <strings.h>

#include <map>
#include <string>
#include <vector>

#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/game/TActionPartRef.h"
#include "data/model/TQuelvarine.h"
#include "data/model/ValueOperations.h"
#include "files/TFile.h"
#include "files/TMemoryBuffer.h"
#include "lua/LuaObjectClass.h"
#include "lua/LuaState.h"
#include "platform/MessageLog.h"
#include "platform/wxFile.h"

namespace {

// Loads the game's active plug-ins and runs the action parts they register. While LoadPlugins
// runs, the global registerActionPart lets a plug-in's Lua code tie a function to a custom command
// id; the function is kept as a registry reference in this map. CallLuaPluginPart later looks the
// id up, calls the function with the active object and the part, and turns its results into an
// outcome. Orvex plug-ins take another path, through a hook that has to be set before loading.
// ClearLuaPluginParts releases the references.
std::map<int32_t, int>& PartFunctions() {
    static std::map<int32_t, int> functions; // command id -> registry reference
    return functions;
}

// Created on first use and shared by SetOrvexPluginHook and LoadPlugin. It tests as false until a
// hook is set.
OrvexPluginHook& OrvexHook() {
    static OrvexPluginHook hook;
    return hook;
}

// On failure the text is left as it was, so callers rely on the result or on having passed an
// empty string. The bytes are taken over without decoding.
bool ReadText(const wxString& path, std::string& text) {
    TFile file;
    TMemoryBuffer bytes;
    if (!file.Open(path) || !file.ReadContent(bytes)) return false;
    text.assign(reinterpret_cast<const char*>(bytes.GetData()), bytes.GetSize());
    return true;
}

// The config.ini key "Class" names an Orvex plug-in's main class; Lua plug-ins have none.
std::string ClassNamed(const std::string& config) {
    size_t start = 0;
    while (start < config.size()) {
        size_t end = config.find('\n', start);
        // A last line without a line break runs to the end of the text; start then lies past the
        // end and the loop stops.
        if (end == std::string::npos) end = config.size();
        std::string line = config.substr(start, end - start);
        start = end + 1;
        // The split is at the first equals sign, so the value may contain more of them. Lines
        // without one, such as section headers, are skipped.
        const size_t equals = line.find('=');
        if (equals == std::string::npos) continue;
        std::string key = line.substr(0, equals), value = line.substr(equals + 1);
        auto trim = [](std::string& s) {
            // On an all-blank string the first erase removes everything; the second search then
            // finds nothing, and npos + 1 wraps to 0, which is a valid position. Including \r
            // handles Windows line ends: " Class = game.Main\r" gives "Class" and "game.Main".
            s.erase(0, s.find_first_not_of(" \t\r"));
            s.erase(s.find_last_not_of(" \t\r") + 1);
        };
        trim(key);
        trim(value);
        // The length test is needed because strncasecmp compares only five characters and would
        // also accept "classes". The first match ends the search, even with an empty value, which
        // callers treat as no class.
        if (key.size() == 5 && strncasecmp(key.c_str(), "class", 5) == 0) return value;
    }
    return {};
}

// registerActionPart(name, function, conditional); upvalue 1: the game.
int LuaPluginLoaderRegisterActionPart(lua_State* state) {
    auto* game = static_cast<TQuelvarine*>(lua_touserdata(state, lua_upvalueindex(1)));
    const char* name = lua_tostring(state, 1);
    const bool conditional = lua_toboolean(state, 3);
    TStringList names;
    game->GetGameObject().GetStringList(XmlId::GameCustomActionParts, names);
    // The id comes from the name's position in the game's list: the second name gets
    // kFirstCustomPart + 1. The loop does not stop at a match, so the last of several equal names
    // counts. A name that is neither string nor number is null and skips the loop.
    int32_t command = -1;
    for (size_t i = 0; name && i < names.size(); ++i)
        if (names[i].ToStdString() == name) command = kFirstCustomPart + int32_t(i);
    if (command < 0) {
        QEL_LOG(LOG_ERROR, u"registerActionPart: no custom action part is named %s",
                Utf8ToWxString(name ? name : ""));
        return 0;
    }
    if (!lua_isfunction(state, 2)) {
        QEL_LOG(LOG_ERROR, u"registerActionPart: no function given for %s", Utf8ToWxString(name));
        return 0;
    }
    // luaL_ref pops what it stores, so a copy is pushed.
    lua_pushvalue(state, 2);
    const int reference = luaL_ref(state, LUA_REGISTRYINDEX);
    auto& functions = PartFunctions();
    const auto old = functions.find(command);
    // A later registration for the same command replaces the earlier one; without the unref the
    // old function could never be collected.
    if (old != functions.end()) luaL_unref(state, LUA_REGISTRYINDEX, old->second);
    functions[command] = reference;
    if (conditional) RegisterConditionalCustomCommand(command);
    return 0;
}

bool RunLuaPlugin(lua_State* state, const wxString& name, const std::string& text) {
    // The leading "=" makes Lua show the rest unchanged in error messages, as "plugin Name:12:".
    const std::string chunkName = "=plugin " + name.ToUtf8();
    // Mode "t" accepts source text only and refuses precompiled chunks.
    int status = luaL_loadbufferx(state, text.data(), text.size(), chunkName.c_str(), "t");
    if (status == LUA_OK) status = lua_pcall(state, 0, 0, 0);
    if (status == LUA_OK) return true;
    // An error value can be a table or nil, for which lua_tostring gives null. The value stays on
    // the stack until LoadPlugins resets it.
    const char* message = lua_tostring(state, -1);
    QEL_LOG(LOG_ERROR, u"Plugin %s could not be loaded: %s", name, Utf8ToWxString(message ? message : ""));
    return false;
}

bool LoadPlugin(lua_State* state, const TQelObjRef& plugin, const wxString& gameFolder) {
    const wxString name = plugin.GetName().ToWxString();
    const wxString directory = plugin.GetString(XmlId::PluginDirectory);
    std::string source = plugin.GetString(XmlId::PluginData).ToUtf8();
    std::string config;
    bool orvex = false;
    if (!source.empty()) {
        // For a packed plug-in the directory string is the path of its config.ini member. A class
        // named there makes it an Orvex plug-in; an unreadable file leaves it a Lua one.
        orvex = ReadText(directory, config) && !ClassNamed(config).empty();
    } else {
        const wxString folder = gameFolder + u"plugins\\" + directory + u"\\";
        // Unpacked, the presence of plugin.oq decides the kind, and config.ini is read only for
        // the class name.
        orvex = FileExists(folder + u"plugin.oq");
        if (orvex) ReadText(folder + u"config.ini", config);
        if (!ReadText(folder + (orvex ? u"plugin.oq" : u"player.lua"), source)) {
            QEL_LOG(LOG_ERROR, u"Plugin %s has no player part in %s", name, folder);
            return false;
        }
    }
    if (!orvex) return RunLuaPlugin(state, name, source);
    if (!OrvexHook()) {
        QEL_LOG(LOG_WARNING, u"Plugin %s needs the Orvex runtime and is left out", name);
        return false;
    }
    return OrvexHook()(plugin, ClassNamed(config), Utf8ToWxString(source));
}

} // namespace

// Call this before LoadPlugins: an Orvex plug-in met without a hook is skipped with a warning and
// not tried again here.
void SetOrvexPluginHook(OrvexPluginHook hook) {
    OrvexHook() = std::move(hook);
}

int32_t LoadPlugins(TQuelvarine& game, const wxString& gameFolder) {
    lua_State* state = GetLuaState();
    if (!state) return 0;
    const int top = lua_gettop(state);
    // The game travels as the closure's upvalue, so the C function needs no global to find it.
    lua_pushlightuserdata(state, &game);
    lua_pushcclosure(state, LuaPluginLoaderRegisterActionPart, 1);
    lua_setglobal(state, "registerActionPart");
    std::vector<TQelObjRef> plugins;
    game.GetGameObject().GetLinks(XmlId::GamePlugins, 0, plugins);
    int32_t loaded = 0;
    for (const TQelObjRef& plugin : plugins) {
        if (!plugin.GetBool(XmlId::PluginActive)) continue;
        if (LoadPlugin(state, plugin, gameFolder)) ++loaded;
        // Drops whatever a plug-in left behind, such as an error message, so that one failure does
        // not affect the next plug-in.
        lua_settop(state, top);
    }
    // The global exists only during loading; a plug-in function that looks it up later finds nil.
    lua_pushnil(state);
    lua_setglobal(state, "registerActionPart");
    lua_settop(state, top);
    return loaded;
}

TPluginPartOutcome CallLuaPluginPart(int32_t command, const TQelObjRef& active, const TQelObjRef& part,
                                     bool isIf) {
    TPluginPartOutcome outcome;
    lua_State* state = GetLuaState();
    const auto it = PartFunctions().find(command);
    if (!state || it == PartFunctions().end()) return outcome;
    // Set before the call, so that the caller can tell a function that failed from a command
    // without one.
    outcome.registered = true;
    const int top = lua_gettop(state);
    lua_rawgeti(state, LUA_REGISTRYINDEX, it->second);
    PushLuaObject(state, active.Get());
    PushLuaObject(state, part.Get());
    // lua_pcall adjusts the results to this count, filling up with nil. A condition that returns
    // only true therefore yields true, nil, fails the boolean test and leaves succeeded unset;
    // returning true, false gives condition true and wait false.
    const int results = isIf ? 2 : 1;
    if (lua_pcall(state, 2, results, 0) != LUA_OK) {
        const char* message = lua_tostring(state, -1);
        QEL_LOG(LOG_ERROR, u"Action part %d of a plugin failed: %s", command,
                Utf8ToWxString(message ? message : ""));
    } else if (isIf && lua_isboolean(state, -2) && lua_isboolean(state, -1)) {
        outcome.succeeded = true;
        outcome.condition = lua_toboolean(state, -2);
        outcome.wait = lua_toboolean(state, -1);
    } else if (!isIf && lua_isboolean(state, -1)) {
        outcome.succeeded = true;
        outcome.wait = lua_toboolean(state, -1);
    }
    lua_settop(state, top);
    return outcome;
}

bool HasLuaPluginPart(int32_t command) {
    return PartFunctions().count(command) != 0;
}

void ClearLuaPluginParts() {
    // The action-part hooks are the scripts' other registrations per command id.
    ClearLuaActionPartHooks();
    lua_State* state = GetLuaState();
    // Without a Lua state there is no registry left to release from, and only the map is emptied.
    for (const auto& [command, reference] : PartFunctions())
        if (state) luaL_unref(state, LUA_REGISTRYINDEX, reference);
    PartFunctions().clear();
    ClearConditionalCustomCommands();
}
