// SDL for the window tests, started once and left to the end of the program.
#include "tests/player/OffscreenWindow.h"

#include <SDL2/SDL.h>

#include <cstdlib>

#include "player/startup/PlayerWindow.h"
#include "tests/glcontext/GLDriverLeaks.h"

// Starts SDL on the first call and keeps the outcome in statics, so later calls return the same
// result, a failure included, without another try. The driver variables must be set before
// SDL_Init, which reads them.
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

// Stops at the first failing step and gives its reason; the window size is fixed at 320 x 200.
testing::AssertionResult OpenOffscreenGameWindow() {
    std::string error;
    if (!StartOffscreenSdl(error)) return testing::AssertionFailure() << error;
    {
        QEL_IGNORE_LIBRARY_LEAKS;
        if (!CreateGameWindow({320, 200}, {320, 200})) return testing::AssertionFailure() << "no game window";
    }
    KeepDriversLoaded();
    return testing::AssertionSuccess();
}
