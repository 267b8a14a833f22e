// LuaMovieFunctions: the scripts' movies: graphics.movieOpen with its Quelvarine.TMovie
// handle (draw, finish, seek, getDuration, getTime, pause, resume; width and height; loop,
// blend and color), graphics.playObjectMovie and graphics.openedVideos.
#pragma once

struct lua_State;

inline constexpr char kLuaMovieClassName[] = "Quelvarine.TMovie";

// Adds the handle's class and the three functions to the graphics table's class.
void RegisterLuaMovieFunctions(lua_State* state, const char* graphicsClassName);
