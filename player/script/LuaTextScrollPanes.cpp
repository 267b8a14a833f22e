// LuaTextScrollPanes: the pane handle's methods and properties.
#include "player/script/LuaTextScrollPanes.h"

#include <algorithm>
#include <cstring>
#include <lua.hpp>
#include <string>
#include <string_view>

#include "data/model/TQelObjRef.h"
#include "lua/LuaObjectClass.h"
#include "player/script/TextScrollPane.h"

namespace {

// Gives scripts a userdata handle that owns one text scroll pane and passes method calls and
// property access on to it. Creation attaches the metatable registered at the end, whose index
// functions find methods and properties by name. Explicit destruction and garbage collection share
// one function that deletes the pane and clears the pointer. The handle can outlive its pane, so
// the other functions test the pointer before they use it, and a destroyed pane ignores calls and
// writes.
struct LuaPaneHandle {
    TextScrollPane* pane; // null once destroyed
};

// Raises a Lua error unless argument 1 is a userdata with this class's metatable. The handle
// returned may still hold a null pane.
LuaPaneHandle* CheckPaneHandle(lua_State* state) {
    return static_cast<LuaPaneHandle*>(luaL_checkudata(state, 1, kLuaTextScrollPaneClassName));
}

// Numbers from scripts become integers by truncation, clamped to 32 bits; NaN gives 0.
int32_t PaneNumber(lua_State* state, int index) {
    const lua_Number v = lua_tonumber(state, index);
    // Only NaN differs from itself, and it must be caught before the clamp and the cast. 12.9
    // gives 12, -12.9 gives -12 and 3e9 gives 2147483647.
    return v != v ? 0 : int32_t(std::clamp<lua_Number>(v, -2147483648.0, 2147483647.0));
}

// A game path from a script: without a leading "qelpath:", with the engine's separators.
wxString PanePicturePath(std::string path) {
    // 8 is the length of the prefix: "qelpath:gfx/bg.png" ends up as "gfx\bg.png".
    if (path.starts_with("qelpath:")) path.erase(0, 8);
    std::replace(path.begin(), path.end(), '/', '\\');
    return Utf8ToWxString(path);
}

// x, y, width, height in that order, up to the first that is missing.
void ReadPaneRect(lua_State* state, int index, TRect& rect) {
    int32_t* fields[4] = {&rect.x, &rect.y, &rect.width, &rect.height};
    const char* names[4] = {"x", "y", "width", "height"};
    for (int i = 0; i < 4; ++i) {
        // lua_getfield pushes a value even for a missing field, so the pop below has to run before
        // the early return. A numeric string counts as missing.
        const bool present = lua_getfield(state, index, names[i]) == LUA_TNUMBER;
        if (present) *fields[i] = PaneNumber(state, -1);
        lua_pop(state, 1);
        // Fields already read stay changed and later ones keep their old values: {x = 5, width =
        // 80} sets x alone, because y is missing.
        if (!present) return;
    }
}

int LuaCreateTextScrollPane(lua_State* state) {
    auto* handle = static_cast<LuaPaneHandle*>(lua_newuserdatauv(state, sizeof(LuaPaneHandle), 0));
    // Cleared before the metatable is attached, since its __gc would otherwise delete an
    // uninitialised pointer. The pane is made last, when the handle can already be collected.
    handle->pane = nullptr;
    luaL_setmetatable(state, kLuaTextScrollPaneClassName);
    handle->pane = new TextScrollPane();
    return 1;
}

int LuaPaneDestroy(lua_State* state) {
    LuaPaneHandle* handle = CheckPaneHandle(state);
    delete handle->pane;
    // Makes a second run harmless: collection after an explicit destroy deletes null, which does
    // nothing.
    handle->pane = nullptr;
    return 0;
}

int LuaPaneShow(lua_State* state) {
    if (TextScrollPane* pane = CheckPaneHandle(state)->pane) pane->Show();
    return 0;
}

// addText(text, font, colour, indent, spaceBefore, picturePath, pictureOffset [, alignment])
int LuaPaneAddText(lua_State* state) {
    LuaPaneHandle* handle = CheckPaneHandle(state);
    // The handle itself is argument 1, so the script's first argument sits at index 2.
    TQuelvarineObject* text = *CheckLuaObject(state, 2, false);
    TQuelvarineObject* font = *CheckLuaObject(state, 3, false);
    // The cast keeps the low 32 bits, so a colour written as 0xFFFFFFFF arrives as -1 with the
    // same bits.
    const int32_t colour = int32_t(luaL_checkinteger(state, 4));
    const int32_t indent = int32_t(luaL_checkinteger(state, 5));
    const int32_t spaceBefore = int32_t(luaL_checkinteger(state, 6));
    const char* picture = luaL_checkstring(state, 7);
    luaL_checktype(state, 8, LUA_TTABLE);
    // Must be read before the offset table: in a call without alignment, the x pushed by
    // lua_getfield would occupy index 9 and be taken for it.
    const int32_t alignment = int32_t(luaL_optinteger(state, 9, 0));
    wxPoint offset;
    if (lua_getfield(state, 8, "x") == LUA_TNUMBER) {
        offset.x = PaneNumber(state, -1);
        // y is looked up only when x is a number; otherwise the offset keeps its initial value.
        if (lua_getfield(state, 8, "y") == LUA_TNUMBER) offset.y = PaneNumber(state, -1);
    }
    // Made once nothing can raise any more: a raised error would skip its destructor.
    if (!handle->pane) return 0;
    const wxString path = PanePicturePath(picture);
    auto entry = std::make_unique<TextScrollPane::Entry>();
    entry->colour = colour;
    entry->indent = indent;
    entry->spaceBefore = spaceBefore;
    entry->alignment = alignment;
    entry->pictureOffset = offset;
    entry->text = TQelObjRef(text);
    entry->font = TQelObjRef(font);
    if (!path.empty()) entry->picture.SetPath(TUtf8String(path));
    // Ownership of the entry moves to the pane.
    handle->pane->AddEntry(std::move(entry));
    return 0;
}

int LuaPaneIndex(lua_State* state) {
    LuaPaneHandle* handle = CheckPaneHandle(state);
    if (lua_type(state, 2) != LUA_TSTRING) return 0;
    const char* key = lua_tostring(state, 2);
    luaL_getmetatable(state, kLuaTextScrollPaneClassName);
    lua_pushvalue(state, 2);
    // Only functions count, so a plain metatable field such as __name is not returned. Methods are
    // found before the pane is tested and stay callable after destroy.
    if (lua_rawget(state, -2) == LUA_TFUNCTION) return 1;
    if (!handle->pane) return 0;
    if (std::strcmp(key, "scrollPosition") == 0) {
        lua_pushinteger(state, handle->pane->GetScrollPosition());
        return 1;
    }
    if (std::strcmp(key, "lineHeight") == 0) {
        lua_pushinteger(state, handle->pane->GetLineHeight());
        return 1;
    }
    return 0;
}

int LuaPaneNewIndex(lua_State* state) {
    TextScrollPane* pane = CheckPaneHandle(state)->pane;
    if (!pane || lua_type(state, 2) != LUA_TSTRING) return 0;
    const std::string_view key = lua_tostring(state, 2);
    switch (lua_type(state, 3)) {
    case LUA_TBOOLEAN:
        if (key == "alwaysShowScrollbar") pane->SetAlwaysShowScrollbar(lua_toboolean(state, 3));
        break;
    case LUA_TNUMBER:
        if (key == "padding") pane->SetPadding(PaneNumber(state, 3));
        if (key == "scrollPosition") pane->SetScrollPosition(PaneNumber(state, 3));
        break;
    case LUA_TSTRING: {
        using Picture = TextScrollPane::Picture;
        // Property names and the picture slots they fill; a new picture property needs a row here.
        static const std::pair<const char*, Picture> pictures[] = {
            {"bg", Picture::Background},
            {"scroll", Picture::Scroll},
            {"scrollUp", Picture::ScrollUp},
            {"scrollDown", Picture::ScrollDown},
            {"scrollHover", Picture::ScrollHover},
            {"scrollUpHover", Picture::ScrollUpHover},
            {"scrollDownHover", Picture::ScrollDownHover}};
        for (const auto& [name, which] : pictures)
            if (key == name) pane->SetPicture(which, PanePicturePath(lua_tostring(state, 3)));
        break;
    }
    case LUA_TTABLE:
        // The three rectangles are changed in place through references, so a partial table updates
        // only part of them.
        if (key == "rect") ReadPaneRect(state, 3, pane->Rect());
        if (key == "bg9R") ReadPaneRect(state, 3, pane->BackgroundBorders());
        if (key == "scroll9R") ReadPaneRect(state, 3, pane->ThumbBorders());
        break;
    case LUA_TUSERDATA:
        if (key == "button") pane->SetButton(TQelObjRef(*CheckLuaObject(state, 3, false)));
        break;
    default:
        break;
    }
    return 0;
}

} // namespace

void RegisterLuaTextScrollPanes(lua_State* state, const char* graphicsClassName) {
    // One table serves as metatable and method list, so __gc is present before any handle gets it,
    // as Lua requires for finalizers.
    luaL_newmetatable(state, kLuaTextScrollPaneClassName);
    const luaL_Reg methods[] = {
        {"destroy", LuaPaneDestroy}, {"show", LuaPaneShow},           {"addText", LuaPaneAddText},
        {"__index", LuaPaneIndex},   {"__newindex", LuaPaneNewIndex}, {"__gc", LuaPaneDestroy},
        {nullptr, nullptr}};
    luaL_setfuncs(state, methods, 0);
    lua_pop(state, 1);
    // The graphics class's metatable must already be registered under this name.
    luaL_getmetatable(state, graphicsClassName);
    const luaL_Reg functions[] = {{"createTextScrollPane", LuaCreateTextScrollPane}, {nullptr, nullptr}};
    luaL_setfuncs(state, functions, 0);
    lua_pop(state, 1);
}
