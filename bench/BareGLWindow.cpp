// The bare program's window, texture and quad in fixed-function OpenGL.
#include "bench/BareGLWindow.h"

#include <cstdint>
#include <vector>

// The double-buffer attribute is set first because SDL applies it when the window is created. If
// only the context fails, the window is still handed back, for the caller to destroy.
bool OpenBareGLContext(int width, int height, SDL_Window*& window, SDL_GLContext& context) {
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, SDL_WINDOW_OPENGL);
    context = window ? SDL_GL_CreateContext(window) : nullptr;
    if (!context) return false;
    glewExperimental = GL_TRUE;
    glewInit();
    return true;
}

bool BareGLWindow::Open(int width, int height) {
    if (!OpenBareGLContext(width, height, window, context)) return false;
    const std::vector<uint8_t> pixels(64 * 64 * 4, 200);
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    // Only level 0 is uploaded, and GL's default minifying filter expects mipmaps; without this
    // the texture would be incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 64, 64, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    glEnable(GL_TEXTURE_2D);
    return true;
}

void BareGLWindow::Frame() {
    glClear(GL_COLOR_BUFFER_BIT);
    glBegin(GL_QUADS);
    glTexCoord2f(0, 0);
    glVertex2f(-0.5f, -0.5f);
    glTexCoord2f(1, 0);
    glVertex2f(0.5f, -0.5f);
    glTexCoord2f(1, 1);
    glVertex2f(0.5f, 0.5f);
    glTexCoord2f(0, 1);
    glVertex2f(-0.5f, 0.5f);
    glEnd();
    SDL_GL_SwapWindow(window);
}

// The texture goes while its context still exists, and the context before its window. The null
// checks cover an Open that failed halfway, and the resets allow a second call.
void BareGLWindow::Close() {
    if (texture) glDeleteTextures(1, &texture);
    if (context) SDL_GL_DeleteContext(context);
    if (window) SDL_DestroyWindow(window);
    texture = 0;
    context = nullptr;
    window = nullptr;
}
