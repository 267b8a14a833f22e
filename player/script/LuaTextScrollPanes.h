// LuaTextScrollPanes: the Lua handle of text scroll panes (Quelvarine.TextScrollPane) and
// graphics.createTextScrollPane. A handle owns its pane; destroy or collection deletes it.
#pragma once

struct lua_State;

inline constexpr char kLuaTextScrollPaneClassName[] = "Quelvarine.TextScrollPane";

// Creates the handle's metatable and adds createTextScrollPane to the graphics class.
void RegisterLuaTextScrollPanes(lua_State* state, const char* graphicsClassName);
