// LuaParticlesClass: the constructor with its options table, and update, draw and property
// assignment. The userdata owns its system from the start of the constructor, so a raising
// property setter leaves nothing behind; options are read raw, without metamethods.
#include "lua/graphics/LuaParticlesClass.h"

#include <cstring>
#include <lua.hpp>
#include <vector>

#include "lua/graphics/ParticleAtlas.h"
#include "lua/graphics/TScriptParticleSystem.h"
#include "platform/MessageLog.h"

namespace {

// Exposes particle systems to Lua as a userdata holding one pointer, which the garbage collection
// function deletes. The constructor creates the system, passes plain options to its property
// setter, builds the emitter from a nested table, then reads images and their centres, and finally
// runs the warm-up steps. Later calls fetch the pointer from argument 1 and do nothing once it is
// null. One metatable serves both the instances and the global table through which scripts reach
// the constructor.
struct EmitterName {
    const char* name;
    ParticleEmitterKind kind;
};

// Names are matched exactly, including case; a new kind needs an entry here to be reachable from
// scripts.
const EmitterName kEmitters[] = {
    {"line", ParticleEmitterKind::kLine},     {"basic", ParticleEmitterKind::kBasic},
    {"circle", ParticleEmitterKind::kCircle}, {"square", ParticleEmitterKind::kSquare},
    {"box", ParticleEmitterKind::kBox},       {"point", ParticleEmitterKind::kPoint},
    {"image", ParticleEmitterKind::kImage},
};

// The names Index lets scripts read. A function added to kFunctions stays invisible to them until
// it is listed here too.
const char* const kClassFunctions[] = {"new",     "draw",       "update", "updateDraw",
                                       "__index", "__newindex", "__gc"};

// The system of argument 1, null once collected; raises the type error for another value.
TScriptParticleSystem* SystemOf(lua_State* state) {
    return *static_cast<TScriptParticleSystem**>(luaL_checkudata(state, 1, kLuaParticlesClassName));
}

// Pushes table[name] without metamethods.
int RawField(lua_State* state, int table, const char* name) {
    // The push moves the top, so the table index must be absolute; callers pass a fixed position
    // or one taken from lua_gettop.
    lua_pushstring(state, name);
    return lua_rawget(state, table);
}

wxString RawStringField(lua_State* state, int table, const char* name) {
    // Only real strings count: a number, nil or a table gives an empty text.
    const char* text = RawField(state, table, name) == LUA_TSTRING ? lua_tostring(state, -1) : "";
    // Copied before the pop, because Lua may free the string once it is off the stack.
    wxString value = Utf8CStringToWxString(text);
    lua_pop(state, 1);
    return value;
}

// With the pair of lua_next on the stack, pushes the key as text (a copy, so lua_next goes on
// with the original) and answers it; null for keys that are neither strings nor numbers.
const char* PushKeyText(lua_State* state) {
    // With a copy pushed, the caller has three values to handle (key, value, copy) and pops 2;
    // after null it pops 1. Either way the original key stays on top for lua_next.
    const int type = lua_type(state, -2);
    if (type != LUA_TSTRING && type != LUA_TNUMBER) return nullptr;
    lua_pushvalue(state, -2);
    return lua_tostring(state, -1);
}

// These keys are consumed by CreateEmitter, so ReadEmitter must not pass them on as properties.
bool IsEmitterSetting(const char* key) {
    return std::strcmp(key, "emitterType") == 0 || std::strcmp(key, "image") == 0 ||
           std::strcmp(key, "imageType") == 0;
}

void CreateEmitter(lua_State* state, TScriptParticleSystem& system, int table) {
    const wxString type = RawStringField(state, table, "emitterType");
    const EmitterName* found = nullptr;
    for (const EmitterName& entry : kEmitters)
        if (type == Utf8CStringToWxString(entry.name)) found = &entry;
    // A missing or unknown type is logged and the system's emitter is left as it was; ReadEmitter
    // still passes the other keys on.
    if (!found) {
        QEL_LOG(LOG_ERROR, u"no emittertype %s", type);
        return;
    }
    wxString image;
    // The image path is read only for the image kind and stays empty for the rest; a leading
    // prefix of 8 characters is cut off.
    if (found->kind == ParticleEmitterKind::kImage) {
        image = RawStringField(state, table, "image");
        if (image.StartsWith(u"qelpath:")) image = image.substr(8);
    }
    system.SetEmitter(found->kind, image, RawStringField(state, table, "imageType") == u"alpha");
}

// Property setters may raise: no object with a destructor lives in this frame.
void ReadEmitter(lua_State* state, TScriptParticleSystem& system, int table) {
    // Done first so the emitter is in place before its properties, whatever order lua_next
    // delivers the keys in. The strings it needs are gone again when the setters run.
    CreateEmitter(state, system, table);
    lua_pushnil(state);
    while (lua_next(state, table)) {
        const char* key = PushKeyText(state);
        // The key copy is on top, so the value lies one below it.
        if (key && !IsEmitterSetting(key)) system.SetProperty(key, state, lua_gettop(state) - 1);
        lua_pop(state, key ? 2 : 1);
    }
}

// Reads entries 1, 2, ... up to the first nil and skips those that are not strings: {"a", 5, "b"}
// gives two paths.
std::vector<wxString> ReadImagePaths(lua_State* state, int table) {
    std::vector<wxString> paths;
    for (lua_Integer i = 1; lua_rawgeti(state, table, i) != LUA_TNIL; ++i) {
        if (lua_type(state, -1) == LUA_TSTRING)
            paths.push_back(Utf8CStringToWxString(lua_tostring(state, -1)));
        lua_pop(state, 1);
    }
    // Removes the nil that ended the loop.
    lua_pop(state, 1);
    return paths;
}

// Each table entry stands for the next frame, even when it is no valid pair, while other entries
// take no frame. With {{8, 8}, {1}, {4, 6}} and three frames, frames 0 and 2 get centres and frame
// 1 keeps its own.
void ReadImageCenters(lua_State* state, TScriptParticleSystem& system, int table) {
    std::vector<TParticleFrame>& frames = system.GetFrames();
    size_t frame = 0;
    for (lua_Integer i = 1; lua_rawgeti(state, table, i) != LUA_TNIL; ++i) {
        if (lua_istable(state, -1)) {
            // An absolute index, since the two reads below push values above the element.
            const int element = lua_gettop(state);
            lua_rawgeti(state, element, 1);
            lua_rawgeti(state, element, 2);
            const bool pair = lua_rawlen(state, element) == 2 && lua_type(state, -2) == LUA_TNUMBER &&
                              lua_type(state, -1) == LUA_TNUMBER;
            // Centres beyond the last frame are ignored.
            if (pair && frame < frames.size()) {
                frames[frame].centerX = static_cast<float>(lua_tonumber(state, -2));
                frames[frame].centerY = static_cast<float>(lua_tonumber(state, -1));
            }
            lua_pop(state, 2);
            ++frame;
        }
        lua_pop(state, 1);
    }
    lua_pop(state, 1);
}

void ReadImages(lua_State* state, TScriptParticleServices& services, TScriptParticleSystem& system,
                int options) {
    if (RawField(state, options, "images") == LUA_TTABLE)
        BuildParticleImages(services, system, ReadImagePaths(state, lua_gettop(state)));
    lua_pop(state, 1);
}

// Property setters may raise: no object with a destructor lives in this frame.
void ReadOptions(lua_State* state, TScriptParticleServices& services, TScriptParticleSystem& system,
                 int options) {
    // The setters must leave the stack as they found it, since lua_next expects the key on top
    // after the pop.
    lua_pushnil(state);
    while (lua_next(state, options)) {
        const char* key = PushKeyText(state);
        // Right only when a key copy was pushed. For a null key this slot is the key itself, but
        // the tests on key below keep it from being used.
        const int value = lua_gettop(state) - 1;
        const int type = lua_type(state, value);
        // Numbers and strings go to the property setter. Booleans and tables other than "emitter"
        // are passed over; "images" and "imageCenter" are fetched after the loop.
        if (key && (type == LUA_TNUMBER || type == LUA_TSTRING))
            system.SetProperty(key, state, value);
        else if (key && type == LUA_TTABLE && std::strcmp(key, "emitter") == 0)
            ReadEmitter(state, system, value);
        lua_pop(state, key ? 2 : 1);
    }
    // Images come before centres because the centres are written into frames that must already
    // exist.
    ReadImages(state, services, system, options);
    if (RawField(state, options, "imageCenter") == LUA_TTABLE)
        ReadImageCenters(state, system, lua_gettop(state));
    lua_pop(state, 1);
}

int NewSystem(lua_State* state) {
    TScriptParticleServices* services = TScriptParticleServices::Get();
    if (!services) return 0;
    // The options are the second argument and count only if the first is a table too, as in
    // particleSystem:new{...}, where the colon passes the global table first.
    const bool withOptions = lua_istable(state, 1) && lua_istable(state, 2);
    auto** cell =
        static_cast<TScriptParticleSystem**>(lua_newuserdatauv(state, sizeof(TScriptParticleSystem*), 0));
    *cell = nullptr;
    // The cell is null before the metatable is attached, so a collection before the system exists
    // deletes nothing.
    luaL_setmetatable(state, kLuaParticlesClassName);
    *cell = services->CreateSystem();
    if (!*cell) return 0;
    if (withOptions) ReadOptions(state, *services, **cell, 2);
    // The count is read once, after the options were applied; zero or a negative count runs no
    // step.
    for (int32_t step = (*cell)->GetWarmup(); step > 0; --step)
        (*cell)->WarmupStep();
    return 1;
}

int Update(lua_State* state) {
    if (TScriptParticleSystem* system = SystemOf(state)) system->Update();
    return 0;
}

int Draw(lua_State* state) {
    TScriptParticleSystem* system = SystemOf(state);
    // Opacity defaults to 1 when omitted. It is checked before the null test, so a wrong argument
    // raises an error even for a collected system.
    const float opacity = static_cast<float>(luaL_optnumber(state, 2, 1.0));
    if (system) system->Draw(opacity);
    return 0;
}

int UpdateDraw(lua_State* state) {
    TScriptParticleSystem* system = SystemOf(state);
    const float opacity = static_cast<float>(luaL_optnumber(state, 2, 1.0));
    if (!system) return 0;
    system->Update();
    system->Draw(opacity);
    return 0;
}

int NewIndex(lua_State* state) {
    TScriptParticleSystem* system = SystemOf(state);
    // A numeric key is accepted and converted to text; other key types raise an error. The value
    // stays at index 3 for the setter.
    const char* key = luaL_checklstring(state, 2, nullptr);
    if (system) system->SetProperty(key, state, 3);
    return 0;
}

// Only the class functions can be read; properties cannot be read back.
int Index(lua_State* state) {
    // Returning no results makes the lookup read as nil in the script.
    if (lua_type(state, 2) != LUA_TSTRING) return 0;
    const char* key = lua_tostring(state, 2);
    for (const char* name : kClassFunctions) {
        if (std::strcmp(key, name) != 0) continue;
        // Argument 1 is not examined, so the lookup works for the global table as well as for
        // instances.
        luaL_getmetatable(state, kLuaParticlesClassName);
        lua_getfield(state, -1, name);
        return 1;
    }
    return 0;
}

int Collect(lua_State* state) {
    auto** cell = static_cast<TScriptParticleSystem**>(luaL_checkudata(state, 1, kLuaParticlesClassName));
    // Scripts can reach __gc through Index and call it early. Setting the cell to null afterwards
    // makes the later collection delete nothing and the other methods see a null system.
    delete *cell;
    *cell = nullptr;
    return 0;
}

const luaL_Reg kFunctions[] = {
    {"new", NewSystem}, {"draw", Draw},           {"update", Update}, {"updateDraw", UpdateDraw},
    {"__index", Index}, {"__newindex", NewIndex}, {"__gc", Collect},  {nullptr, nullptr},
};

} // namespace

// The new userdata takes ownership: Collect deletes the system, so the caller must not delete it.
void PushLuaParticleSystem(lua_State* state, TScriptParticleSystem* system) {
    auto** cell =
        static_cast<TScriptParticleSystem**>(lua_newuserdatauv(state, sizeof(TScriptParticleSystem*), 0));
    *cell = system;
    luaL_setmetatable(state, kLuaParticlesClassName);
}

TScriptParticleSystem* TestLuaParticleSystem(lua_State* state, int index) {
    auto** cell = static_cast<TScriptParticleSystem**>(luaL_testudata(state, index, kLuaParticlesClassName));
    // Null means either another kind of value or a system already collected; unlike SystemOf, this
    // raises no error.
    return cell ? *cell : nullptr;
}

void RegisterLuaParticlesClass(lua_State* state) {
    luaL_newmetatable(state, kLuaParticlesClassName);
    luaL_setfuncs(state, kFunctions, 0);
    // The global is an empty table with the class metatable, so particleSystem.new is found
    // through Index. Assigning a new field to it runs NewIndex, which raises a type error because
    // the table is no userdata.
    lua_newtable(state);
    lua_pushvalue(state, -2);
    lua_setmetatable(state, -2);
    lua_setglobal(state, "particleSystem");
    lua_pop(state, 1);
}
