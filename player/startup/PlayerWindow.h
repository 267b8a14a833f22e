// PlayerWindow: the player's SDL window with its OpenGL context, the renderer drawing into it,
// and DisplayRectangle, the part of the window that shows the game picture (letterboxed).
#pragma once

#include <cstdint>

#include "platform/TRect.h"
#include "platform/wxPoint.h"

struct SDL_Window;
class GraphicsInterface;

// The renderer's options besides the two sizes.
struct GameWindowOptions {
    const char* title = "qelplayer";
    bool fullscreen = false;
    bool resizable = true;
    bool nearestNeighbor = false;
    int32_t preloadThreads = 1;
    bool textureCompression = false;
};

// The game picture's rectangle in window pixels; kept on resize.
extern TRect DisplayRectangle;

// The SDL window; null before CreateGameWindow and after DestroyGameWindow.
SDL_Window* PlayerWindow();
// The renderer made with the window; null without one.
GraphicsInterface* PlayerRenderer();

// Opens the window (window size) with its context, the graphics device, the renderer for
// the game's render size with the pictures drawn on it, and sets DisplayRectangle. The system cursor is hidden over it. False, with a log line, when any step
// fails; nothing is left open then.
bool CreateGameWindow(const wxPoint& window, const wxPoint& render, const GameWindowOptions& options = {});
// The window's pixel size changed.
void ResizeGameWindow(int32_t width, int32_t height);
// Pictures, renderer, device, context and window, in that order.
void DestroyGameWindow();

// The render size fitted into the window size, keeping its aspect ratio (bars on two sides).
TRect LetterboxRectangle(const wxPoint& window, const wxPoint& render);
// Window pixels to game pixels and back through a display rectangle of a render size.
wxPoint WindowToGame(const wxPoint& position, const TRect& display, const wxPoint& render);
wxPoint GameToWindow(const wxPoint& position, const TRect& display, const wxPoint& render);
