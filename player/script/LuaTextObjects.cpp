// LuaTextObjects: the numbers are truncated, and kept inside the 32-bit range on the way.
#include "player/script/LuaTextObjects.h"

#include <cmath>
#include <cstdint>
#include <lua.hpp>

#include "graphics/Matrix3.h"
#include "lua/LuaObjectClass.h"
#include "player/script/PlayerGameControl.h"
#include "runtime/control/TGameControl.h"
#include "runtime/texts/TGText.h"

namespace {

// The colour word the player's own text drawing passes: the fonts keep their colours.
constexpr uint32_t kTextObjectColours = 0xFFFFFFFF;

int32_t OptTruncatedInt(lua_State* state, int index) {
    const double value = std::trunc(luaL_optnumber(state, index, -1));
    if (!(value >= -2147483648.0)) return INT32_MIN;
    return value <= 2147483647.0 ? int32_t(value) : INT32_MAX;
}

} // namespace

int LuaDrawTextObject(lua_State* state) {
    const TQelObjRef text(*CheckLuaObject(state, 1, false));
    const int32_t x = OptTruncatedInt(state, 2);
    const int32_t y = OptTruncatedInt(state, 3);
    const int32_t alignment = OptTruncatedInt(state, 4);
    TGameControl* control = GetPlayerGameControl();
    if (!control || !text.IsSet()) return 0;
    for (TGText* running : control->GetRunningTexts()) {
        if (running->GetTextRef() != text) continue;
        DrawTextWithRenderHook(*running, Matrix3(), kTextObjectColours, 1.0f, true, wxPoint(x, y), alignment);
        return 0;
    }
    return 0;
}
