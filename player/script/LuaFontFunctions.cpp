// LuaFontFunctions: the current font of the game control's font manager, for scripts.
#include "player/script/LuaFontFunctions.h"

#include <lua.hpp>
#include <vector>

#include "data/game/GameXmlIds.h"
#include "graphics/Matrix3.h"
#include "lua/LuaObjectClass.h"
#include "player/script/PlayerGameControl.h"
#include "runtime/control/TGameControl.h"
#include "text/TCFont.h"
#include "text/TFontManager.h"

namespace {

// Null while there is no game control. The callers below turn that null into a quiet default
// instead of a Lua error: nothing drawn, an empty table, zero sizes or white.
TFontManager* ScriptFonts() {
    TGameControl* control = GetPlayerGameControl();
    return control ? &control->GetFontManager() : nullptr;
}

TCFont* ScriptCurrentFont() {
    TFontManager* fonts = ScriptFonts();
    return fonts ? fonts->GetCurrentFont() : nullptr;
}

// The length comes from Lua, so a zero byte inside the text does not cut it short. A number is
// accepted and converted to text; other types raise a Lua error.
wxString TextArgument(lua_State* state, int index) {
    size_t length = 0;
    const char* text = luaL_checklstring(state, index, &length);
    return Utf8ToWxString(std::string(text, length));
}

} // namespace

// drawFont(text, x, y [, alpha [, alignment]]): alignment 0 left, 1 right, 2 centred on x.
int LuaDrawFont(lua_State* state) {
    const wxString text = TextArgument(state, 1);
    const int32_t x = int32_t(luaL_checkinteger(state, 2));
    const int32_t y = int32_t(luaL_checkinteger(state, 3));
    const float alpha = float(luaL_optnumber(state, 4, 1.0));
    const int32_t alignment = int32_t(luaL_optinteger(state, 5, 0));
    TCFont* font = ScriptCurrentFont();
    // Checked after the arguments are read, so a wrong argument raises an error even when there is
    // no font.
    if (!font || text.empty()) return 0;
    font->DrawText(Matrix3::Identity(), text, alignment, x, y, alpha, -1, false);
    return 0;
}

int LuaPerformLinebreaks(lua_State* state) {
    const wxString text = TextArgument(state, 1);
    std::vector<wxString> lines;
    // Without a current font the list stays empty, so the script gets an empty table and not the
    // unwrapped text as one line.
    if (TFontManager* fonts = ScriptFonts(); fonts && fonts->GetCurrentFont())
        fonts->WrapText(text, lines, false);
    lua_createtable(state, int(lines.size()), 0);
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string utf8 = lines[i].ToUtf8();
        lua_pushlstring(state, utf8.data(), utf8.size());
        // Lua arrays start at 1, so lines[0] lands at index 1. The call also pops the string,
        // which leaves the table on top for the next round.
        lua_rawseti(state, -2, lua_Integer(i + 1));
    }
    return 1;
}

int LuaFontDimension(lua_State* state) {
    const wxString text = TextArgument(state, 1);
    int32_t width = 0, height = 0;
    // With no game control both sizes keep their starting value of 0, so the script can always
    // read x and y.
    if (TFontManager* fonts = ScriptFonts()) fonts->GetTextExtent(text, width, height);
    lua_createtable(state, 0, 2);
    lua_pushinteger(state, width);
    lua_setfield(state, -2, "x");
    lua_pushinteger(state, height);
    lua_setfield(state, -2, "y");
    return 1;
}

int LuaFontLineHeight(lua_State* state) {
    TFontManager* fonts = ScriptFonts();
    lua_pushinteger(state, fonts ? fonts->GetLineHeight() : 0);
    return 1;
}

// Red in the low byte.
int LuaFontColor(lua_State* state) {
    const TCFont* font = ScriptCurrentFont();
    const uint32_t color = font ? uint32_t(font->GetInt(XmlId::FontColor)) : 0xFFFFFFu;
    // Each byte is scaled to the range 0 to 1. For 0xFF8000 red is 0x00 and gives 0, green is 0x80
    // and gives about 0.502, blue is 0xFF and gives 1.
    lua_pushnumber(state, double(color & 0xFF) / 255.0);
    lua_pushnumber(state, double((color >> 8) & 0xFF) / 255.0);
    lua_pushnumber(state, double((color >> 16) & 0xFF) / 255.0);
    return 3;
}

void SelectScriptFont(lua_State* state, int index) {
    TQuelvarineObject* object = TestLuaObject(state, index);
    TFontManager* fonts = ScriptFonts();
    // Leaves the current font as it was, without an error to the script.
    if (!object || !fonts) return;
    fonts->SelectFont(TQelObjRef(object), false);
}
