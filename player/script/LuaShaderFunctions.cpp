// LuaShaderFunctions: shaders of the scripts' list driven from Lua.
#include "player/script/LuaShaderFunctions.h"

#include <lua.hpp>
#include <string>
#include <vector>

#include "data/model/TQelObjRef.h"
#include "graphics/Matrix4.h"
#include "graphics/ProjectionFunctions.h"
#include "graphics/TGraphicsSubSystem.h"
#include "graphics/TShader.h"
#include "graphics/TTexture.h"
#include "graphics/render/GraphicsInterface.h"
#include "lua/HookCalls.h"
#include "lua/LuaIntegerChecks.h"
#include "lua/LuaState.h"
#include "lua/ScriptRunners.h"
#include "lua/TScriptDevTools.h"
#include "platform/MessageLog.h"
#include "player/script/LuaRenderTargets.h"
#include "player/script/ScriptDeviceCalls.h"
#include "player/script/ScriptRenderer.h"
#include "player/script/ScriptShaderList.h"
#include "runtime/objects/EntitySystems.h"

namespace {

// Passed to both the begin and the end of the profiler section, which have to agree.
constexpr int32_t kShaderProfilerKind = 2;

// The one table every draw callback receives, refilled; a registry reference once made.
int drawCallbackTable = LUA_NOREF;
// The texture of the quad whose draw callback runs; null outside callbacks.
TTexture* callbackTexture = nullptr;

// Stops at the first element that is not a number, so {0.5, 1, "2", 3} gives two floats and an
// empty table none. Raw reads run no metamethod that could raise while the vector is alive.
std::vector<float> ReadUniformNumbers(lua_State* state, int index) {
    std::vector<float> numbers;
    for (lua_Integer i = 1;; ++i) {
        const bool number = lua_rawgeti(state, index, i) == LUA_TNUMBER;
        if (number) numbers.push_back(float(lua_tonumber(state, -1)));
        lua_pop(state, 1);
        if (!number) break;
    }
    return numbers;
}

// Leaves one new table on the stack, with m[0] at Lua index 1 and m[15] at index 16.
void PushMatrix(lua_State* state, const Matrix4& matrix) {
    lua_createtable(state, 16, 0);
    for (int i = 0; i < 16; ++i) {
        lua_pushnumber(state, matrix.m[i]);
        lua_rawseti(state, -2, i + 1);
    }
}

// shaderDrawCallback and shaderCallback: id, function name.
std::string* CallbackNameArgument(lua_State* state, bool draw) {
    // Answers where to store the name, inside the shader itself, or null when the id finds no
    // shader. Both arguments are checked first, so a wrong type raises even for an unknown id.
    TShader* shader = GetScriptShader(luaL_checkinteger(state, 1));
    // Also turns a number into a string in place, so the callers' lua_tostring at index 2 cannot
    // give null.
    luaL_checkstring(state, 2);
    if (!shader) return nullptr;
    return draw ? &shader->drawCallbackName : &shader->callbackName;
}

} // namespace

int LuaShaderUse(lua_State* state) {
    TShader* shader = GetScriptShader(luaL_checkinteger(state, 1));
    if (shader) UseScriptShader(*shader);
    return 0;
}

int LuaShaderAttrib(lua_State* state) {
    TShader* shader = GetScriptShader(luaL_checkinteger(state, 1));
    const char* name = luaL_checkstring(state, 2);
    // An unknown shader yields no result at all, which a script reads as nil.
    if (!shader) return 0;
    lua_pushinteger(state, shader->GetAttribLocation(name));
    return 1;
}

// The name views Lua's string: nothing here has a destructor when an argument error raises.
int LuaShaderUniform(lua_State* state) {
    TShader* shader = GetScriptShader(luaL_checkinteger(state, 1));
    const ScriptUniformName name = ParseScriptUniformName(luaL_checkstring(state, 2));
    // The value's Lua type picks the kind of uniform. lua_type does not convert, so the string
    // "1.5" goes the texture way and not the number way.
    switch (lua_type(state, 3)) {
    case LUA_TNUMBER:
        // Raises before the shader is touched, and does so for an unknown shader too.
        if (name.integer) CheckLuaInt32(state, 3, lua_tonumber(state, 3));
        if (shader) SetScriptUniformNumber(*shader, name, lua_tonumber(state, 3));
        break;
    case LUA_TSTRING:
        if (shader) SetScriptUniformTexture(*shader, name.name, lua_tostring(state, 3));
        break;
    case LUA_TTABLE:
        if (shader) SetScriptUniformList(*shader, name.name, ReadUniformNumbers(state, 3));
        break;
    case LUA_TUSERDATA:
        // Framebuffers are taken only under a name with the texture prefix: "_t_mask" sets the
        // texture "mask". The bare prefix or any other name is passed over without an error.
        if (name.name.size() > 3 && name.name.starts_with("_t_")) {
            // Raises for userdata of another class. The std::string below is built only
            // afterwards, so the error skips no destructor.
            LuaFramebufferHandle* handle = CheckLuaFramebuffer(state, 3);
            if (shader && handle->framebuffer)
                shader->SetTexture(std::string(name.name.substr(3)), handle->framebuffer);
        }
        break;
    default:
        // Reached for nil, a missing argument, booleans and functions.
        return luaL_error(state, "invalid argument to fastShaderUniform");
    }
    return 0;
}

int LuaShaderAddressHandling(lua_State* state) {
    TShader* shader = GetScriptShader(luaL_checkinteger(state, 1));
    // A view of Lua's string: the checks below may raise.
    const std::string_view name = luaL_checkstring(state, 2);
    const int32_t mode = int32_t(luaL_checkinteger(state, 3));
    // Optional arguments 4 to 7; those left out are 0.
    float border[4];
    for (int i = 0; i < 4; ++i)
        border[i] = float(luaL_optnumber(state, 4 + i, 0.0));
    // Every argument has been checked by now, so the temporary string is not alive when one of
    // them raises.
    if (shader && name.size() > 3 && name.starts_with("_t_"))
        shader->SetTextureSampling(std::string(name.substr(3)), mode, border[0], border[1], border[2],
                                   border[3]);
    return 0;
}

int LuaShaderDrawCallback(lua_State* state) {
    // Copies the text into the shader, since Lua may collect its own string later.
    // RunShaderDrawCallback looks the function up by this name at each call, so it may be defined
    // after this.
    if (std::string* name = CallbackNameArgument(state, true)) *name = lua_tostring(state, 2);
    return 0;
}

int LuaShaderCallback(lua_State* state) {
    if (std::string* name = CallbackNameArgument(state, false)) *name = lua_tostring(state, 2);
    return 0;
}

int LuaTransferMode(lua_State* state) {
    int32_t factors[4];
    for (int i = 0; i < 4; ++i)
        factors[i] = int32_t(luaL_checkinteger(state, i + 1));
    SetScriptBlendMode(factors[0], factors[1], factors[2], factors[3]);
    return 0;
}

// orthogonal(): the renderer's projection; orthogonal(left, bottom, right, top): that one.
int LuaOrthogonal(lua_State* state) {
    const lua_Integer left = luaL_optinteger(state, 1, -1);
    const lua_Integer bottom = luaL_optinteger(state, 2, -1);
    const lua_Integer right = luaL_optinteger(state, 3, -1);
    const lua_Integer top = luaL_optinteger(state, 4, -1);
    // The first argument alone decides: a left of -1 counts as absent and gives the renderer's
    // projection, whatever the others hold.
    if (left != -1) {
        // The order changes here: orthogonal(0, 480, 640, 0) becomes left 0, right 640, bottom
        // 480, top 0.
        PushMatrix(state, MakeOrthoProjection(float(left), float(right), float(bottom), float(top)));
        return 1;
    }
    GraphicsInterface* renderer = GetScriptRenderer();
    // Without a renderer the script still gets a table of 16 numbers, from a default Matrix4.
    PushMatrix(state, renderer ? renderer->GetProjection() : Matrix4());
    return 1;
}

int LuaBindCurrentTexture(lua_State* state) {
    const int32_t unit = int32_t(luaL_checkinteger(state, 1));
    // Has an effect only while RunShaderDrawCallback is running a function; at other times the
    // pointer is null and the call does nothing.
    if (callbackTexture) callbackTexture->Bind(unit);
    return 0;
}

// Answers entries 0, 4, 6 and 7 of the script matrix: {2, 0, 0, 0, 3, 0, 10, 20, 1} gives 2, 3,
// 10, 20. Unless exactly nine numbers are set, it answers those of the identity, 1, 1, 0, 0.
int LuaGetMatrix1Properties(lua_State* state) {
    const std::vector<float>& matrix = GetScriptMatrix();
    const bool set = matrix.size() == 9;
    lua_pushnumber(state, set ? matrix[0] : 1.0);
    lua_pushnumber(state, set ? matrix[4] : 1.0);
    lua_pushnumber(state, set ? matrix[6] : 0.0);
    lua_pushnumber(state, set ? matrix[7] : 0.0);
    return 4;
}

// Calls the shader's Lua function with the quad table, width and height. quad must hold at least
// 16 floats. A failing function is logged and does not stop the caller.
void RunShaderDrawCallback(TShader& shader, const float* quad, float width, float height, TTexture* texture) {
    lua_State* state = GetLuaState();
    if (!state) return;
    // A copy, because the callback may itself give the shader another name while this one is still
    // needed for the error message.
    const std::string function = shader.drawCallbackName;
    TScriptDevTools::SetCurrentHookName("ShaderDrawCallback");
    TScriptDevTools::ProfilerBeginSection(kShaderProfilerKind, function.c_str(), -1);
    // The message handler lands at top + 1, the position handed to lua_pcall. Going back to top at
    // the end removes it together with any error message.
    const int top = lua_gettop(state);
    PushMessageHandler(state);
    lua_getglobal(state, function.c_str());
    // One table serves all calls and saves an allocation per quad. A script that keeps it will see
    // its numbers overwritten by the next call.
    if (drawCallbackTable == LUA_NOREF) {
        lua_newtable(state);
        drawCallbackTable = luaL_ref(state, LUA_REGISTRYINDEX);
    }
    lua_rawgeti(state, LUA_REGISTRYINDEX, drawCallbackTable);
    for (int i = 0; i < 16; ++i) {
        lua_pushnumber(state, quad[i]);
        lua_rawseti(state, -2, i + 1);
    }
    // The fraction is dropped: a width of 64.9 arrives as 64.
    lua_pushinteger(state, lua_Integer(width));
    lua_pushinteger(state, lua_Integer(height));
    callbackTexture = texture;
    // A name without a global function behind it pushed nil above, so the call fails here and is
    // logged like any other error.
    if (lua_pcall(state, 3, 0, top + 1) != LUA_OK) {
        const char* message = lua_tostring(state, -1);
        QEL_LOG(LOG_ERROR, u"Failed to execute hook function '%s': %s", Utf8ToWxString(function),
                Utf8CStringToWxString(message ? message : ""));
    }
    lua_settop(state, top);
    // Reached after a failed call as well, since lua_pcall returns either way;
    // LuaBindCurrentTexture must not find the texture once the callback is over.
    callbackTexture = nullptr;
    TScriptDevTools::ProfilerCloseLuaSample();
    TScriptDevTools::ProfilerEndSection(kShaderProfilerKind, -1);
}

// argument must have started out as a TQuelvarineObject pointer: the cast from void* neither
// checks the type nor adjusts the address.
void RunShaderObjectCallback(const std::string& function, void* argument) {
    TScriptDevTools::SetCurrentHookName("ShaderCallback");
    CallHookWithObject(function, TQelObjRef(static_cast<TQuelvarineObject*>(argument)));
}

// Needed when the Lua state is replaced: the reference is a slot in the old registry and could
// name something else in a new one. It calls nothing in Lua, so it also works with no state left.
void ResetShaderDrawCallbacks() {
    drawCallbackTable = LUA_NOREF;
    callbackTexture = nullptr;
}
