// The OpenGL tests' window: SDL on the private X server, with the leak checker told about the
// libraries that keep allocations for the life of the process.
#include "tests/glcontext/GLTestWindow.h"

#include <SDL2/SDL.h>

#include <cstdlib>

#include "tests/glcontext/GLDriverLeaks.h"

bool GLTestWindow::Open(const GLTestWindowSettings& settings, std::string& error) {
    if (!server.Start(error, settings.screen, settings.serverEndsWithLastClient)) return false;
    // Set before SDL_Init, which reads the driver choice. The final 1 replaces a value already in
    // the environment.
    setenv("SDL_VIDEODRIVER", "x11", 1);
    if (std::getenv(kEglVariable)) setenv("SDL_VIDEO_X11_FORCE_EGL", "1", 1);
    {
        // The block limits the exemption: allocations after its closing brace are checked for
        // leaks again.
        QEL_IGNORE_LIBRARY_LEAKS;
        if (SDL_Init(SDL_INIT_VIDEO) != 0) {
            error = SDL_GetError();
            return false;
        }
    }
    // Set only after success, so that Close does not call SDL_Quit for a failed start.
    videoStarted = true;
    // The attributes must precede the window, because SDL uses them when it creates the window and
    // its context.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 16);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    {
        QEL_IGNORE_LIBRARY_LEAKS;
        const uint32_t flags = SDL_WINDOW_OPENGL | (settings.borderless ? SDL_WINDOW_BORDERLESS : 0);
        window = SDL_CreateWindow(settings.title, 0, 0, settings.width, settings.height, flags);
        if (window) context = SDL_GL_CreateContext(window);
    }
    if (!window || !context) {
        error = SDL_GetError();
        return false;
    }
    KeepDriversLoaded();
    return true;
}

void GLTestWindow::Close() {
    // The order is the reverse of Open: context, window, SDL, and the server last, as SDL needs
    // its connection until it quits. The cleared members make a second call skip the SDL steps.
    if (context) SDL_GL_DeleteContext(context);
    if (window) SDL_DestroyWindow(window);
    if (videoStarted) SDL_Quit();
    context = nullptr;
    window = nullptr;
    videoStarted = false;
    server.Stop();
}
