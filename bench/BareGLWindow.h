// BareGLWindow: the bare SDL2 + GL program the player is measured against: one window with a
// double-buffered context, one 64x64 texture, and a frame that draws it as one quad.
#pragma once

#include <GL/glew.h>
#include <SDL2/SDL.h>

// Opens a double-buffered window with a current GL context and GLEW's entries loaded; false
// when no window or context could be made.
bool OpenBareGLContext(int width, int height, SDL_Window*& window, SDL_GLContext& context);

struct BareGLWindow {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    GLuint texture = 0;

    // False when no window or context could be made.
    bool Open(int width, int height);
    // Clears, draws the quad and swaps.
    void Frame();
    void Close();
};
