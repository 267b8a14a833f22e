// SDL for the window tests, started once and left to the end of the program.
#include "tests/player/OffscreenWindow.h"

#include <SDL2/SDL.h>

#include <cstdlib>

#include "tests/graphics/gl/GLDriverLeaks.h"

#if defined(__SANITIZE_ADDRESS__)
// The driver and EGL keep allocations for the life of the process.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:_dri.so\nleak:libLLVM\nleak:libEGL\nleak:libgallium\nleak:libglapi\n";
}
#endif

bool StartOffscreenSdl(std::string& error) {
    static bool started = false;
    static std::string failure;
    if (!started) {
        started = true;
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        QEL_IGNORE_LIBRARY_LEAKS;
        if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER) != 0) failure = SDL_GetError();
    }
    error = failure;
    return failure.empty();
}
