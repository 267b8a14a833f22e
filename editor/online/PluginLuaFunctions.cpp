/*
 * Lets a plug-in's Lua script describe custom action parts and translations to the editor.
 * RunPluginLuaFile runs the script, whose calls come back into the two C functions that
 * InstallPluginLuaFunctions has to register on the state beforehand. ReadTable walks a definition
 * table and looks each key up in a static key table; the row found says how to read the Lua value
 * and which field of ActionPartDefinition takes it. The filled definition is then filed under the
 * id of the claimed name. The reading helpers leave the Lua stack at the height they found it.
 */
#include "editor/online/PluginLuaFunctions.h"

#include <lua.hpp>

#include <string>
#include <vector>

#include "editor/online/PluginActionParts.h"
#include "editor/online/PluginRegistrations.h"

namespace {

enum class Kind { Flag, Text, Number, List };

struct LuaValue {
    bool flag = false;
    int32_t number = 0;
    std::string text;
    std::vector<std::string> list;
};

// Ties a key to the way its value is read and to the field it sets. apply is a plain function
// pointer, so the lambdas stored here can capture nothing.
struct KeyRow {
    std::string key;
    Kind kind;
    void (*apply)(ActionPartDefinition&, const LuaValue&);
};

using DefinitionInteger = ActionPartDefinition::Integer;

// The member pointer is a template argument because a lambda that captured it would not convert to
// KeyRow::apply. Instantiated for integer2 with the name "integer2", the row "integer2.min" writes
// d.integer2.min.
template <DefinitionInteger ActionPartDefinition::*I>
void AddIntegerRows(std::vector<KeyRow>& rows, const std::string& name) {
    rows.push_back({name + ".text", Kind::Text, [](ActionPartDefinition& d, const LuaValue& v) { (d.*I).text = v.text; }});
    rows.push_back({name + ".control", Kind::Number,
                    [](ActionPartDefinition& d, const LuaValue& v) { (d.*I).control = v.number; }});
    rows.push_back({name + ".min", Kind::Number, [](ActionPartDefinition& d, const LuaValue& v) { (d.*I).min = v.number; }});
    rows.push_back({name + ".max", Kind::Number, [](ActionPartDefinition& d, const LuaValue& v) { (d.*I).max = v.number; }});
    rows.push_back({name + ".val", Kind::Number, [](ActionPartDefinition& d, const LuaValue& v) { (d.*I).val = v.number; }});
    rows.push_back({name + ".options", Kind::List,
                    [](ActionPartDefinition& d, const LuaValue& v) { (d.*I).options = v.list; }});
}

using DefinitionLink = ActionPartDefinition::Link;

template <DefinitionLink ActionPartDefinition::*L>
void AddLinkRows(std::vector<KeyRow>& rows, const std::string& name) {
    rows.push_back({name + ".text", Kind::Text, [](ActionPartDefinition& d, const LuaValue& v) { (d.*L).text = v.text; }});
    rows.push_back({name + ".use", Kind::Flag, [](ActionPartDefinition& d, const LuaValue& v) { (d.*L).use = v.flag; }});
    rows.push_back({name + ".control", Kind::Number,
                    [](ActionPartDefinition& d, const LuaValue& v) { (d.*L).control = v.number; }});
}

// The keys of a definition table, in the order the definition lists them; made once.
const std::vector<KeyRow>& KeyTable() {
    // Filled on the first call and const afterwards, so the row pointers that FindKey hands out
    // stay valid.
    static const std::vector<KeyRow> rows = [] {
        std::vector<KeyRow> r;
        r.push_back({"isif", Kind::Flag, [](ActionPartDefinition& d, const LuaValue& v) { d.isIf = v.flag; }});
        r.push_back({"group", Kind::Text, [](ActionPartDefinition& d, const LuaValue& v) { d.group = v.text; }});
        AddLinkRows<&ActionPartDefinition::link1>(r, "link1");
        AddLinkRows<&ActionPartDefinition::link2>(r, "link2");
        r.push_back({"integers.use", Kind::Number,
                     [](ActionPartDefinition& d, const LuaValue& v) { d.integersUse = v.number; }});
        r.push_back({"integers.useint3", Kind::Flag,
                     [](ActionPartDefinition& d, const LuaValue& v) { d.useInt3 = v.flag; }});
        r.push_back({"integers.pointlabel", Kind::Text,
                     [](ActionPartDefinition& d, const LuaValue& v) { d.pointLabel = v.text; }});
        r.push_back({"integers.pointdialog", Kind::Number,
                     [](ActionPartDefinition& d, const LuaValue& v) { d.pointDialog = v.number; }});
        AddIntegerRows<&ActionPartDefinition::integer1>(r, "integer1");
        AddIntegerRows<&ActionPartDefinition::integer2>(r, "integer2");
        AddIntegerRows<&ActionPartDefinition::integer3>(r, "integer3");
        r.push_back({"path.text", Kind::Text, [](ActionPartDefinition& d, const LuaValue& v) { d.pathText = v.text; }});
        r.push_back({"path.use", Kind::Flag, [](ActionPartDefinition& d, const LuaValue& v) { d.pathUse = v.flag; }});
        r.push_back({"path.filter", Kind::Number,
                     [](ActionPartDefinition& d, const LuaValue& v) { d.pathFilter = v.number; }});
        r.push_back({"string.text", Kind::Text,
                     [](ActionPartDefinition& d, const LuaValue& v) { d.stringText = v.text; }});
        r.push_back({"string.use", Kind::Number,
                     [](ActionPartDefinition& d, const LuaValue& v) { d.stringUse = v.number; }});
        r.push_back({"link1filter", Kind::List,
                     [](ActionPartDefinition& d, const LuaValue& v) { d.link1Filter = v.list; }});
        r.push_back({"link2filter", Kind::List,
                     [](ActionPartDefinition& d, const LuaValue& v) { d.link2Filter = v.list; }});
        r.push_back({"stringfilter", Kind::List,
                     [](ActionPartDefinition& d, const LuaValue& v) { d.stringFilter = v.list; }});
        return r;
    }();
    return rows;
}

// Exact, case-sensitive match. Null tells ReadTable that a table may be a group of keys, and
// ReadValue that the entry is to be ignored.
const KeyRow* FindKey(const std::string& key) {
    for (const KeyRow& row : KeyTable())
        if (row.key == key) return &row;
    return nullptr;
}

// Strings and numbers read as their text; other values as no text. Nothing here raises.
std::string TextAt(lua_State* state, int index) {
    const int type = lua_type(state, index);
    if (type != LUA_TSTRING && type != LUA_TNUMBER) return std::string();
    // lua_tolstring turns a number into a string in its stack slot, so it works on a copy and the
    // caller's value keeps its type.
    lua_pushvalue(state, index);
    size_t length = 0;
    const char* text = lua_tolstring(state, -1, &length);
    // Copied with its length, so embedded zero bytes survive, and before the pop, after which Lua
    // may free the string.
    std::string result(text, length);
    lua_pop(state, 1);
    return result;
}

void ReadValue(lua_State* state, int index, const std::string& key, ActionPartDefinition& definition) {
    const KeyRow* row = FindKey(key);
    if (!row) return;
    LuaValue value;
    switch (row->kind) {
    case Kind::Flag:
        // Lua's own truth rule: only nil and false are false, so isif = 0 sets the flag.
        value.flag = lua_toboolean(state, index);
        break;
    case Kind::Number: {
        int exact = 0;
        // Integral floats and numeric strings convert too: 3.0 and "3" give 3, while 2.5 clears
        // exact and reads as 0.
        const lua_Integer number = lua_tointegerx(state, index, &exact);
        value.number = exact ? int32_t(number) : 0;
        break;
    }
    case Kind::Text:
        value.text = TextAt(state, index);
        break;
    case Kind::List:
        if (lua_type(state, index) == LUA_TTABLE) {
            // Raw length and raw access bypass metamethods, which could raise an error while C++
            // objects are alive. An entry that is neither string nor number becomes an empty text,
            // so later ones keep their places: {"a", true, "b"} gives three texts.
            const lua_Unsigned count = lua_rawlen(state, index);
            for (lua_Unsigned i = 1; i <= count; ++i) {
                lua_rawgeti(state, index, lua_Integer(i));
                value.list.push_back(TextAt(state, -1));
                lua_pop(state, 1);
            }
        }
        break;
    }
    // Applied even when the value had the wrong type; a text field then becomes empty, a number 0
    // and a list empty.
    row->apply(definition, value);
}

// Entries under their key; a table under a key the table does not know is read entry by entry
// under "key.entry".
void ReadTable(lua_State* state, int index, const std::string& prefix, ActionPartDefinition& definition) {
    // index must be absolute, since the pushes below would shift a relative one. The nil asks
    // lua_next for the first pair.
    lua_pushnil(state);
    while (lua_next(state, index) != 0) {
        // Entries with other keys are skipped. lua_tostring on a number key would also convert it
        // in place and confuse the next lua_next.
        if (lua_type(state, -2) == LUA_TSTRING) {
            const std::string key = prefix + lua_tostring(state, -2);
            // One level of nesting is followed: integer1 = {min = 1} recurses with the prefix
            // "integer1." and sets "integer1.min", whereas link1filter = {"a"} is a known key and
            // is read as a list. Inside a group, an unknown key is dropped by ReadValue even if it
            // holds a table.
            if (lua_type(state, -1) == LUA_TTABLE && prefix.empty() && !FindKey(key))
                ReadTable(state, lua_gettop(state), key + ".", definition);
            else
                ReadValue(state, lua_gettop(state), key, definition);
        }
        // Drops the value but keeps the key, from which lua_next continues; after the last pair
        // lua_next pops the key itself.
        lua_pop(state, 1);
    }
}

// The work of registerActionPart once its arguments are checked; false for a name the loading
// plug-in did not claim. It raises nothing, so its objects are destroyed before any error.
bool RegisterDefinition(lua_State* state, const char* name) {
    const int32_t id = PluginActionPartId(name);
    if (id < 0) return false;
    ActionPartDefinition definition;
    // Every list adds its rule, given or not.
    definition.link1Filter.emplace();
    definition.link2Filter.emplace();
    definition.stringFilter.emplace();
    // Without a table the part is still registered, with the default fields.
    if (lua_type(state, 2) == LUA_TTABLE) ReadTable(state, 2, std::string(), definition);
    if (definition.isIf) AddCustomIfActionPart(id);
    AddPluginActionPart(name, id, definition, true);
    return true;
}

int LuaRegisterActionPart(lua_State* state) {
    const char* name = luaL_checkstring(state, 1);
    if (RegisterDefinition(state, name)) return 0;
    lua_pushstring(state, "id not registered");
    return lua_error(state);
}

int LuaTranslation(lua_State* state) {
    const lua_Integer language = luaL_checkinteger(state, 1);
    const char* key = luaL_checkstring(state, 2);
    const char* text = luaL_checkstring(state, 3);
    AddPluginTranslation(int32_t(language), key, text);
    return 0;
}

} // namespace

void InstallPluginLuaFunctions(lua_State* state) {
    lua_register(state, "registerActionPart", &LuaRegisterActionPart);
    lua_register(state, "translation", &LuaTranslation);
}

bool RunPluginLuaFile(lua_State* state, const std::string& path, std::string& error) {
    const int top = lua_gettop(state);
    // Source only: Lua runs precompiled chunks without checking them, and a stranger's plug-in
    // could make one that writes anywhere in the editor's memory.
    if (luaL_loadfilex(state, path.c_str(), "t") == LUA_OK && lua_pcall(state, 0, 0, 0) == LUA_OK) {
        lua_settop(state, top);
        return true;
    }
    // Whichever step failed left its error on top of the stack. An error object that is neither
    // string nor number gives null, hence an empty text. The message is copied before lua_settop
    // releases the string.
    const char* message = lua_tostring(state, -1);
    error = message ? message : "";
    lua_settop(state, top);
    return false;
}
