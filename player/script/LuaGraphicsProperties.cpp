// LuaGraphicsProperties: the graphics table's property writes, chosen by key and value type.
#include "player/script/LuaGraphicsProperties.h"

#include <SDL2/SDL.h>
#include <cstdint>
#include <cstring>
#include <lua.hpp>
#include <vector>

#include "lua/LuaIntegerChecks.h"
#include "platform/NumberConversion.h"
#include "player/script/LuaFontFunctions.h"
#include "runtime/objects/EntitySystems.h"
#include "text/TextDrawFlags.h"
#include "text/TextEffectsDrawing.h"

namespace {

// Kept for scripts that write them; no drawing reads them.
std::vector<float> scriptMatrix2;
std::vector<float> scriptInverseMatrix1;

// From index 1 up to the first nil; a value that is not a number ends the list there.
std::vector<float> ReadNumberList(lua_State* state, int index) {
    std::vector<float> numbers;
    for (lua_Integer i = 1;; ++i) {
        const int type = lua_rawgeti(state, index, i);
        const bool number = type == LUA_TNUMBER;
        if (number) numbers.push_back(float(lua_tonumber(state, -1)));
        lua_pop(state, 1);
        if (!number) break;
    }
    return numbers;
}

void SetGraphicsNumberList(lua_State* state, const char* key) {
    if (!strcmp(key, "matrix1")) {
        SetScriptMatrix(ReadNumberList(state, 3));
    } else if (!strcmp(key, "matrix2")) {
        scriptMatrix2 = ReadNumberList(state, 3);
    } else if (!strcmp(key, "textMatrix")) {
        GetTextDrawFlags().textMatrix = ReadNumberList(state, 3);
    } else if (!strcmp(key, "invMatrix1")) {
        scriptInverseMatrix1 = ReadNumberList(state, 3);
    } else if (!strcmp(key, "fontShaderIndizes")) {
        // Checked first: an index without a 32-bit value raises and the old ones stay.
        const int64_t count = CheckLuaInt32Elements(state, 3);
        std::vector<int32_t>& indices = TextGlyphRecordMap();
        indices.clear();
        for (int64_t i = 1; i <= count; ++i) {
            lua_rawgeti(state, 3, i);
            indices.push_back(ClampToInt32(lua_tonumber(state, -1)));
            lua_pop(state, 1);
        }
    }
}

} // namespace

int LuaGraphicsNewIndex(lua_State* state) {
    if (lua_type(state, 2) != LUA_TSTRING) return 0;
    const char* key = lua_tostring(state, 2);
    switch (lua_type(state, 3)) {
    case LUA_TNUMBER:
        if (!strcmp(key, "fontShader")) {
            SetTextShaderIndex(int32_t(lua_tointeger(state, 3)));
        }
        break;
    case LUA_TSTRING:
        if (!strcmp(key, "clipboard")) SDL_SetClipboardText(lua_tostring(state, 3));
        break;
    case LUA_TTABLE:
        SetGraphicsNumberList(state, key);
        break;
    case LUA_TUSERDATA:
        if (!strcmp(key, "font")) SelectScriptFont(state, 3);
        break;
    default:
        break;
    }
    return 0;
}
