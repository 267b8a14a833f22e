// LuaGraphicsDrawing: argument reading and the renderer calls of the primitives.
#include "player/script/LuaGraphicsDrawing.h"

#include <lua.hpp>

#include "graphics/Matrix3.h"
#include "graphics/TGraphicsSubSystem.h"
#include "graphics/TSpriteHandle.h"
#include "graphics/pictures/TPictureIO.h"
#include "graphics/pictures/TPictureRenderer.h"
#include "graphics/render/GraphicsInterface.h"
#include "player/script/LuaSpriteHandle.h"
#include "player/script/NineSliceLayout.h"
#include "player/script/ScriptRenderer.h"

namespace {

// A number with a fraction, such as 2.5, raises a Lua error, while 2.0 passes. The cast keeps the
// low 32 bits, so 4294967297 becomes 1.
int32_t IntegerArgument(lua_State* state, int index) {
    return int32_t(luaL_checkinteger(state, index));
}

uint32_t ColorArgument(lua_State* state, int index) {
    return uint32_t(luaL_checkinteger(state, index));
}

// A missing or nil argument means 1.0, so a script can pass nil to reach a later argument. The
// value is not clamped here.
float AlphaArgument(lua_State* state, int index) {
    return float(luaL_optnumber(state, index, 1.0));
}

// False when a field is missing; the four fields x, y, width and height.
bool ReadRectTable(lua_State* state, int index, int32_t values[4]) {
    if (!lua_istable(state, index)) return false;
    const char* names[4] = {"x", "y", "width", "height"};
    for (int i = 0; i < 4; ++i) {
        // Only a real number counts as present: the type is compared, so the string "10" is
        // treated as a missing field.
        const bool present = lua_getfield(state, index, names[i]) == LUA_TNUMBER;
        // A number with a fraction has no integer form and reads as 0, yet the field still counts
        // as present: a width of 10.5 gives 0 and no failure.
        values[i] = present ? int32_t(lua_tointeger(state, -1)) : 0;
        // Popped before the early return, so the stack is balanced on success and failure alike.
        lua_pop(state, 1);
        if (!present) return false;
    }
    return true;
}

} // namespace

int LuaDrawBox(lua_State* state) {
    const TRect rect(IntegerArgument(state, 1), IntegerArgument(state, 2), IntegerArgument(state, 3),
                     IntegerArgument(state, 4));
    const uint32_t color = ColorArgument(state, 5);
    const float alpha = AlphaArgument(state, 6);
    // The renderer is asked for only after all arguments are read. A wrong argument therefore
    // raises an error even with no renderer, and a correct call without one draws nothing.
    if (GraphicsInterface* renderer = GetScriptRenderer()) renderer->FillRect(rect, color, alpha);
    return 0;
}

int LuaDrawGradient(lua_State* state) {
    const TRect rect(IntegerArgument(state, 1), IntegerArgument(state, 2), IntegerArgument(state, 3),
                     IntegerArgument(state, 4));
    const uint32_t top = ColorArgument(state, 5);
    const uint32_t bottom = ColorArgument(state, 6);
    const float topAlpha = AlphaArgument(state, 7);
    // The two alphas default separately: a call that passes 0 as argument 7 and leaves out
    // argument 8 fades from clear at the top to opaque at the bottom.
    const float bottomAlpha = AlphaArgument(state, 8);
    if (GraphicsInterface* renderer = GetScriptRenderer())
        renderer->DrawGradientRect(rect, top, bottom, topAlpha, bottomAlpha);
    return 0;
}

int LuaDrawLine(lua_State* state) {
    const wxPoint from(IntegerArgument(state, 1), IntegerArgument(state, 2));
    // The second pair is the end point, not a size: 10, 10, 50, 10 runs from (10, 10) to (50, 10).
    const wxPoint to(IntegerArgument(state, 3), IntegerArgument(state, 4));
    const uint32_t color = ColorArgument(state, 5);
    const float alpha = AlphaArgument(state, 6);
    if (GraphicsInterface* renderer = GetScriptRenderer()) renderer->DrawLine(from, to, color, alpha);
    return 0;
}

int LuaClear(lua_State* state) {
    const float red = float(luaL_checknumber(state, 1));
    const float green = float(luaL_checknumber(state, 2));
    const float blue = float(luaL_checknumber(state, 3));
    // Required here, unlike the optional alpha of the other drawing functions.
    const float alpha = float(luaL_checknumber(state, 4));
    GraphicsInterface* renderer = GetScriptRenderer();
    if (!renderer || !renderer->GetDevice()) return 0;
    // What is still batched must reach the device before the clear; flushed later, it would appear
    // on top of the cleared picture.
    renderer->FlushBatch();
    // Set first because Clear takes no colour of its own. The previous clear colour is not
    // restored afterwards.
    renderer->GetDevice()->SetClearColor(red, green, blue, alpha);
    renderer->GetDevice()->Clear(false);
    return 0;
}

int LuaIsUpsideDown(lua_State* state) {
    GraphicsInterface* renderer = GetScriptRenderer();
    // With no renderer or no device the script gets false, not nil.
    lua_pushboolean(state, renderer && renderer->GetDevice() && renderer->GetDevice()->IsUpsideDown());
    return 1;
}

int LuaDrawSpriteWithNineRect(lua_State* state) {
    LuaSpriteHandle* sprite = CheckLuaSpriteHandle(state, 1);
    int32_t destination[4], border[4];
    if (!ReadRectTable(state, 2, destination)) {
        lua_pushstring(state, "destRect invalid");
        // lua_error does not return; the return statement only satisfies the compiler.
        return lua_error(state);
    }
    if (!ReadRectTable(state, 3, border)) {
        lua_pushstring(state, "ninerect invalid");
        return lua_error(state);
    }
    const uint32_t color = uint32_t(luaL_optinteger(state, 4, 0xFFFFFF));
    const float alpha = AlphaArgument(state, 5);
    // The border table uses the same field names as a rectangle, but its x, y, width and height
    // are handed over in that order as the four border values.
    DrawNineSlicePicture(*sprite->picture, NineSliceBorders{border[0], border[1], border[2], border[3]},
                         TRect(destination[0], destination[1], destination[2], destination[3]), color, alpha,
                         0);
    return 0;
}

void DrawNineSlicePicture(TPictureIO& picture, const NineSliceBorders& borders, const TRect& target,
                          uint32_t color, float alpha, unsigned loadMode) {
    TPictureRenderer* pictures = GetPictureRenderer();
    // The picture has to be loaded before the layout, which needs its width and height. If loading
    // fails, nothing is drawn and the caller is not told.
    if (!pictures || !picture.EnsureLoaded(loadMode)) return;
    for (const NineSlice& slice :
         LayoutNineSlices(picture.GetWidth(), picture.GetHeight(), borders, target)) {
        // Slices without area in the picture or at the target are skipped, negative sizes
        // included. A slice with a source of 0 by 12, for instance, makes no draw call.
        if (slice.source.width <= 0 || slice.source.height <= 0 || slice.destination.width <= 0 ||
            slice.destination.height <= 0)
            continue;
        const TRectF from{float(slice.source.x), float(slice.source.y), float(slice.source.width),
                          float(slice.source.height)};
        const TRectF to{float(slice.destination.x), float(slice.destination.y),
                        float(slice.destination.width), float(slice.destination.height)};
        // The identity matrix leaves the target coordinates unchanged, and every slice gets the
        // same colour and alpha.
        pictures->DrawTexture(picture.GetSpriteHandle(), Matrix3::Identity(), from, to, alpha, false, color);
    }
}
