// LuaGraphicsFunctions: the graphics table's entries and the functions too small for a file.
#include "player/script/LuaGraphicsFunctions.h"

#include <SDL2/SDL.h>
#include <algorithm>
#include <lua.hpp>

#include "data/game/GameXmlIds.h"
#include "data/model/TQuelvarine.h"
#include "data/model/TQuelvarineObject.h"
#include "graphics/NoiseFunctions.h"
#include "graphics/render/SurfaceFit.h"
#include "graphics/tweens/EaseFunctions.h"
#include "graphics/tweens/TTween.h"
#include "platform/MessageLog.h"
#include "player/script/LuaAnimationFunctions.h"
#include "player/script/LuaFontFunctions.h"
#include "player/script/LuaFrameHooks.h"
#include "player/script/LuaGraphicsDrawing.h"
#include "player/script/LuaGraphicsProperties.h"
#include "player/script/LuaParticleHandles.h"
#include "player/script/LuaRenderTargets.h"
#include "player/script/LuaShaderFunctions.h"
#include "player/script/LuaSpriteHandle.h"
#include "player/script/LuaTextObjects.h"
#include "player/script/PlayerGameControl.h"
#include "runtime/control/TGameControl.h"
#include "runtime/objects/LightmapFunction.h"
#include "runtime/objects/RenderComponents.h"
#include "runtime/scenes/SceneScrolling.h"
#include "runtime/scenes/THScene.h"

namespace {

// evalTween(from, to, t, easing): t is clamped to 0..1; an unknown easing is the linear one.
int LuaEvalTween(lua_State* state) {
    // luaL_checknumber and luaL_checkinteger raise a Lua error on a missing or unconvertible
    // argument, so a bad call ends before the tween is set up.
    const double from = luaL_checknumber(state, 1);
    const double to = luaL_checknumber(state, 2);
    // Clamping holds the result at an end of the tween outside the range: 1.7 counts as 1 and -0.2
    // as 0.
    const double t = std::clamp(luaL_checknumber(state, 3), 0.0, 1.0);
    const lua_Integer easing = luaL_checkinteger(state, 4);
    TTween tween;
    // The tween gets a length of 1.0 so that the single step by t below lands at that fraction of
    // the way; nothing is kept between calls. The easing is range-checked as a 64-bit integer
    // before it is narrowed. Narrowed first, 4294967296 would turn into 0 and pass as a known
    // easing, whereas here it takes the linear one, as -1 and 33 do.
    InitTween(tween, from, to, 1.0,
              GetEaseFunction(easing >= 0 && easing <= 32 ? int32_t(easing) : kEaseLinearInOut), false,
              false);
    StepTween(tween, float(t));
    lua_pushnumber(state, tween.value);
    return 1;
}

// Simplex noise of one or two numbers.
int LuaNoise(lua_State* state) {
    // The argument count picks the function, and a trailing nil counts as an argument: noise(1,
    // nil) has two and raises on the second. Without arguments the check of the first one raises,
    // and with three or more the call returns no value.
    const int count = lua_gettop(state);
    const float x = float(luaL_checknumber(state, 1));
    if (count == 1)
        lua_pushnumber(state, SimplexNoise1(x));
    else if (count == 2)
        lua_pushnumber(state, SimplexNoise2(x, float(luaL_checknumber(state, 2))));
    else
        return 0;
    return 1;
}

// Classic gradient noise of one to four numbers.
int LuaNoise2(lua_State* state) {
    // As in noise, the count selects the dimension, so an explicit nil is an error and not a
    // shorter call.
    const int count = lua_gettop(state);
    float v[4] = {float(luaL_checknumber(state, 1)), 0, 0, 0};
    // This has to come before the loop, which would otherwise write past the four elements of v.
    if (count > 4) return 0;
    for (int i = 2; i <= count; ++i)
        v[i - 1] = float(luaL_checknumber(state, i));
    // Only 1 to 4 arrive here: no arguments raised at the first check and more than four have
    // returned. The default case is therefore exactly four numbers.
    switch (count) {
    case 1:
        lua_pushnumber(state, PerlinNoise1(v[0]));
        break;
    case 2:
        lua_pushnumber(state, PerlinNoise2(v[0], v[1]));
        break;
    case 3:
        lua_pushnumber(state, PerlinNoise3(v[0], v[1], v[2]));
        break;
    default:
        lua_pushnumber(state, PerlinNoise4(v[0], v[1], v[2], v[3]));
        break;
    }
    return 1;
}

// Gives the system clipboard's text as a Lua string, or an empty string when SDL returns null. Lua
// makes its own copy, so SDL's buffer can be freed straight after the push; SDL_free accepts null
// as well.
int LuaClipboard(lua_State* state) {
    char* text = SDL_GetClipboardText();
    lua_pushstring(state, text ? text : "");
    SDL_free(text);
    return 1;
}

// The window lays its view out again on a size change.
bool PostViewLayoutEvent() {
    // The event is zeroed, so its window id and its size stay 0: it tells the receiver that
    // something changed, not what the new size is.
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    // SDL_PushEvent gives 1 for a queued event, 0 for one dropped by a filter and a negative
    // number for an error. Only the error counts as a failure here.
    return SDL_PushEvent(&event) >= 0;
}

// graphics.lightmapCallback(name): the Lua function that rewrites the light-map colours.
int LuaGraphicsLightmapCallback(lua_State* state) {
    // The function is passed on by its name. The string check raises before the wxString is built,
    // so no C++ object is skipped by the jump.
    SetLightmapFunction(Utf8CStringToWxString(luaL_checkstring(state, 1)));
    return 0;
}

// Sets the flag first and then queues the layout event, so that the flag is already in place when
// the event is handled. The layout is not redone within this call. If the event cannot be queued,
// a warning is logged and the flag stays set.
int LuaUnlockAspectRatio(lua_State*) {
    SetAspectRatioUnlocked(true);
    if (!PostViewLayoutEvent() && LogLevelEnabled(LOG_WARNING))
        LogPrintf(LOG_WARNING, u"Event can't be pushed: %s", Utf8CStringToWxString(SDL_GetError()));
    return 0;
}

// The counterpart of unlockAspectRatio, with the same order: flag first, then the event.
int LuaLockAspectRatio(lua_State*) {
    SetAspectRatioUnlocked(false);
    PostViewLayoutEvent();
    return 0;
}

// The scroll of the shown scene (the incoming one during a change); null without one.
RSceneScroll* ShownSceneScroll() {
    return ScrollOfScene(THScene::GetShown());
}

// setScrollPosition(x, y): the shown scene's scroll and the game's stored scroll position and target,
// which savegames keep. NaN scrolls to 0; the stored point takes the values clamped to 32 bits.
int LuaSetScrollPosition(lua_State* state) {
    // Both numbers are read before anything is written, so a bad y raises while the old position
    // is still whole.
    double values[2];
    for (int i = 0; i < 2; ++i) {
        const double v = luaL_checknumber(state, i + 1);
        // NaN is the one value that differs from itself. It is caught here because std::clamp
        // would let it through, and converting it to int32_t below would be undefined. The limits
        // are the ends of the int32_t range, so that conversion always fits.
        values[i] = v != v ? 0.0 : std::clamp(v, -2147483648.0, 2147483647.0);
    }
    // A missing scene skips only the live scroll; the game's stored points are still written
    // below.
    if (RSceneScroll* scroll = ShownSceneScroll()) {
        // The scroll keeps fractions but only float precision, while the stored point is cut
        // towards zero: 10.9 scrolls to about 10.9 and is stored as 10. For large values it is the
        // other way round: 16777217 scrolls to 16777216 and is stored exactly.
        scroll->scrollX = float(values[0]);
        scroll->scrollY = float(values[1]);
    }
    // The scroll's target too, so that the view stays there until something moves it.
    if (TGameControl* control = GetPlayerGameControl())
        for (const int32_t field : {XmlId::GameScrollPosition, XmlId::GameScrollToPoint})
            control->GetGame().GetGameObject().SetPoint(field, wxPoint(int32_t(values[0]), int32_t(values[1])),
                                                        TQuelvarineObject::kNotifyIfDifferent);
    return 0;
}

// getScrollPosition(): x, y of the shown scene's scroll; nothing without a shown scene.
int LuaGetScrollPosition(lua_State* state) {
    const RSceneScroll* scroll = ShownSceneScroll();
    // The script then receives nil for both values, so it can tell a missing scene from a scroll
    // at 0, 0.
    if (!scroll) return 0;
    lua_pushnumber(state, scroll->scrollX);
    lua_pushnumber(state, scroll->scrollY);
    return 2;
}

} // namespace

// Expects the graphics metatable on top of the stack and leaves it there. The two class
// registrations must leave the stack as they found it, since luaL_setfuncs writes into whatever
// table is on top afterwards.
void RegisterGraphicsFunctions(lua_State* state) {
    RegisterLuaSpriteHandleClass(state);
    RegisterLuaRenderTargetClasses(state);
    // The names are what scripts call, so renaming one breaks existing scripts. __newindex sits in
    // the same list because the table is a metatable: it receives assignments such as
    // graphics.font = f. The null pair ends the list and must stay last.
    const luaL_Reg functions[] = {{"drawTextObject", LuaDrawTextObject},
                                  {"drawFont", LuaDrawFont},
                                  {"drawSprite", LuaDrawSprite},
                                  {"drawSpriteWithNineRect", LuaDrawSpriteWithNineRect},
                                  {"drawBox", LuaDrawBox},
                                  {"drawGradient", LuaDrawGradient},
                                  {"drawLine", LuaDrawLine},
                                  {"addDrawFunc", LuaAddDrawFunc},
                                  {"removeDrawFunc", LuaRemoveDrawFunc},
                                  {"clipboard", LuaClipboard},
                                  {"loadFromFile", LuaLoadFromFile},
                                  {"loadMemoryJPG", LuaLoadMemoryJPG},
                                  {"loadMemoryPNG", LuaLoadMemoryPNG},
                                  {"loadMemoryWEBP", LuaLoadMemoryWEBP},
                                  {"isUpsideDown", LuaIsUpsideDown},
                                  {"unlockAspectRatio", LuaUnlockAspectRatio},
                                  {"lockAspectRatio", LuaLockAspectRatio},
                                  {"evalTween", LuaEvalTween},
                                  {"noise", LuaNoise},
                                  {"noise2", LuaNoise2},
                                  {"performLinebreaks", LuaPerformLinebreaks},
                                  {"fontDimension", LuaFontDimension},
                                  {"fontLineHeight", LuaFontLineHeight},
                                  {"fontColor", LuaFontColor},
                                  {"lightmapCallback", LuaGraphicsLightmapCallback},
                                  {"transferMode", LuaTransferMode},
                                  {"shaderUniform", LuaShaderUniform},
                                  {"shaderAddressHandling", LuaShaderAddressHandling},
                                  {"bindCurrentTexture", LuaBindCurrentTexture},
                                  {"shaderCallback", LuaShaderCallback},
                                  {"shaderDrawCallback", LuaShaderDrawCallback},
                                  {"shaderUse", LuaShaderUse},
                                  {"shaderAttrib", LuaShaderAttrib},
                                  {"setScrollPosition", LuaSetScrollPosition},
                                  {"getScrollPosition", LuaGetScrollPosition},
                                  {"drawIndexed", LuaDrawIndexed},
                                  {"setupOffsets", LuaSetupOffsets},
                                  {"createIndexBuffer", LuaCreateIndexBuffer},
                                  {"createBuffer", LuaCreateBuffer},
                                  {"createFramebuffer", LuaCreateFramebuffer},
                                  {"bindFramebuffer", LuaBindFramebuffer},
                                  {"instantiateAnimation", LuaInstantiateAnimation},
                                  {"drawAnimation", LuaDrawAnimation},
                                  {"getCurrentSpritePath", LuaGetCurrentSprite},
                                  {"getAnimationSize", LuaGetAnimationSize},
                                  {"getAnimationInnerSize", LuaGetAnimationInnerSize},
                                  {"getCurrentAnimation", LuaGetCurrentAnimation},
                                  {"getCurrentSprite", LuaGetCurrentSprite},
                                  {"getSprite", LuaGetSprite},
                                  {"getCharacterTextPosition", LuaGetCharacterTextPosition},
                                  {"getMatrix1Properties", LuaGetMatrix1Properties},
                                  {"clear", LuaClear},
                                  {"orthogonal", LuaOrthogonal},
                                  {"setSpineTime", LuaSetSpineTime},
                                  {"setSpineSlot", LuaSetSpineSlot},
                                  {"getParticles", LuaGetParticles},
                                  {"registerRenderHook", LuaRegisterRenderHook},
                                  {"__newindex", LuaGraphicsNewIndex},
                                  {nullptr, nullptr}};
    // With no upvalues nothing is popped, and an entry of the same name already in the table is
    // overwritten.
    luaL_setfuncs(state, functions, 0);
    ResetFrameHooks();
    ResetShaderDrawCallbacks();
}
