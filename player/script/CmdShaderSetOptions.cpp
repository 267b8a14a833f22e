// CmdShaderSetOptions: fills one render pass configuration from a table of passes (source,
// target, shader, downsize, blend factors, clear) and sets the number of extra render buffers.
#include "player/script/CmdShaderSetOptions.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <lua.hpp>

#include "graphics/render/CompositionState.h"
#include "graphics/render/GraphicsInterface.h"
#include "lua/LuaState.h"
#include "lua/TScriptValue.h"
#include "platform/MessageLog.h"
#include "platform/NumberConversion.h"
#include "script/commands/TArgSyntax.h"

namespace {

// Script values 0..10 name the back end's codes 1..11; anything else is "one" (2).
int16_t BlendFactorCode(int32_t scriptValue) {
    return int16_t(scriptValue >= 0 && scriptValue <= 10 ? scriptValue + 1 : 2);
}

// False for a whole-number field given a number without a 32-bit integer value (logged).
bool SetPassField(TCompositionPass& pass, const char* key, double number) {
    if (!strcmp(key, "downsize")) {
        pass.weight = float(number);
        return true;
    }
    const char* const wholeFields[] = {"shader", "source", "target", "clear", "comp_src", "comp_dst"};
    if (std::none_of(std::begin(wholeFields), std::end(wholeFields),
                     [key](const char* field) { return !strcmp(key, field); })) {
        QEL_LOG(LOG_ERROR, u"ShaderSetOptions: %s option not recognized", Utf8CStringToWxString(key));
        return true;
    }
    int32_t whole = 0;
    if (!TruncateToInt32(number, whole)) {
        QEL_LOG(LOG_WARNING, u"ShaderSetOptions: %s value out of range", Utf8CStringToWxString(key));
        return false;
    }
    if (!strcmp(key, "shader"))
        pass.shader = whole;
    else if (!strcmp(key, "source"))
        pass.source = whole;
    else if (!strcmp(key, "target"))
        pass.destination = whole;
    else if (!strcmp(key, "clear"))
        pass.clear = int16_t(whole);
    else if (!strcmp(key, "comp_src"))
        pass.sourceBlend = BlendFactorCode(whole);
    else
        pass.destinationBlend = BlendFactorCode(whole);
    return true;
}

// The pass table at the top of the stack; false at a field out of range (the stack is then
// left for the caller to reset).
bool ReadPass(lua_State* state, TCompositionPass& pass) {
    pass.sourceBlend = 2;
    pass.destinationBlend = 1;
    lua_pushnil(state);
    while (lua_next(state, -2)) {
        if (lua_type(state, -2) == LUA_TSTRING && lua_type(state, -1) == LUA_TNUMBER &&
            !SetPassField(pass, lua_tostring(state, -2), lua_tonumber(state, -1)))
            return false;
        lua_pop(state, 1);
    }
    return true;
}

// More extra render buffers than the renderer has layers would only be cut later; false for
// NaN (logged).
bool SetRenderBufferCount(lua_Number number) {
    if (number != number) {
        QEL_LOG(LOG_WARNING, u"ShaderSetOptions: renderbuffers value out of range");
        return false;
    }
    const int32_t count = int32_t(std::clamp<lua_Number>(number, -1.0, GraphicsInterface::kLayers + 1.0));
    const int32_t kept = std::clamp(count, 0, GraphicsInterface::kLayers);
    if (kept != count || number != lua_Number(count))
        QEL_LOG(LOG_WARNING, u"ShaderSetOptions: renderbuffers %d kept to %d", count, kept);
    GetCompositionState().layerCount = kept;
    return true;
}

} // namespace

void CmdShaderSetOptions::BuildSyntax(TArgSyntax& syntax) {
    syntax.SetVersion(u"4.0.2");
    syntax.SetDescription(u"Set renderpasses for shader");
    syntax.AddArgument(kArgTable, true);
    syntax.AddArgumentDoc(u"value", u"value - table of renderpasses");
    syntax.AddArgument(TScriptValue::kInt, false);
    syntax.AddArgumentDoc(u"id", u"configuration id");
    syntax.AddExample(u"set transparent draw style for an object",
                      u"shaderSetOptions({{shader = 1, comp_src = 4, comp_dst = 5, clear = 0}}, 1)");
    syntax.AddExample(u"set shader options",
                      u"shaderSetOptions({renderbuffers = 1, {target = 1}, {source = 1, shader = 2}})");
    syntax.SetNameAndGroup(u"shaderSetOptions", u"QelPlayerCmds");
}

bool CmdShaderSetOptions::Run() {
    lua_State* state = GetLuaState();
    TScriptValue value;
    id = parser.GetArgument(1, &value) ? std::max(0, value.GetInt()) : 0;
    lua_settop(state, 1);
    std::vector<std::vector<TCompositionPass>>& configurations = GetCompositionState().passLists;
    if (size_t(id) == configurations.size()) configurations.emplace_back();
    if (size_t(id) >= configurations.size()) {
        QEL_LOG(LOG_ERROR, u"%s %d", u"invalid pass number", id);
        return false;
    }
    std::vector<TCompositionPass>& passes = configurations[size_t(id)];
    passes.clear();
    // A value out of range fails the command; the passes read before it stay.
    bool valid = true;
    lua_pushnil(state);
    while (valid && lua_next(state, 1)) {
        if (lua_isnumber(state, -2) && lua_istable(state, -1)) {
            TCompositionPass pass;
            valid = ReadPass(state, pass);
            if (valid) passes.push_back(pass);
        } else if (lua_type(state, -2) == LUA_TSTRING && lua_type(state, -1) == LUA_TNUMBER) {
            if (!strcmp(lua_tostring(state, -2), "renderbuffers"))
                valid = SetRenderBufferCount(lua_tonumber(state, -1));
        }
        lua_pop(state, 1);
    }
    lua_settop(state, 1);
    return valid && Execute();
}

bool CmdShaderSetOptions::Execute() {
    return true;
}
