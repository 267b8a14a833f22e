// The few SDL3 window calls the Direct3D back ends make, served from a Win32 window: the
// Windows build has no SDL, so the program that owns the window wraps its handle here.
#pragma once

#include <windows.h>

#include <cstdint>

struct SDL_Window {
    HWND hwnd = nullptr;
    bool fullscreen = false;
};

using SDL_PropertiesID = SDL_Window*;
using SDL_WindowFlags = uint64_t;
constexpr SDL_WindowFlags SDL_WINDOW_FULLSCREEN = 0x1;
#define SDL_PROP_WINDOW_WIN32_HWND_POINTER "SDL.window.win32.hwnd"

SDL_PropertiesID SDL_GetWindowProperties(SDL_Window* window);
// Only "SDL.window.win32.hwnd" is known; anything else gives the default.
void* SDL_GetPointerProperty(SDL_PropertiesID properties, const char* name, void* defaultValue);
// The client area's size.
bool SDL_GetWindowSize(SDL_Window* window, int* width, int* height);
SDL_WindowFlags SDL_GetWindowFlags(SDL_Window* window);
