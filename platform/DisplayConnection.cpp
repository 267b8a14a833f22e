// Watching the X connection through Xlib's per-display exit handler.
#include "platform/DisplayConnection.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>
#include <X11/Xlib.h>

#include <atomic>

namespace {

std::atomic<bool> connectionLost{false};

// Returning (instead of exiting) leaves the display marked broken: later Xlib calls on it fail
// without blocking.
void OnConnectionLost(Display*, void*) {
    connectionLost = true;
}

// Xlib's own handler exits; this one only records, and the exit handler above then returns.
int OnIoError(Display*) {
    connectionLost = true;
    return 0;
}

// A request on a window that went away from outside (before its connection is closed) fails;
// Xlib's own handler would end the process for it.
int OnRequestError(Display*, XErrorEvent*) {
    return 0;
}

} // namespace

void WatchDisplayConnection(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
    XSetErrorHandler(OnRequestError);
    XSetIOErrorHandler(OnIoError);
    XSetIOErrorExitHandler(info.info.x11.display, OnConnectionLost, nullptr);
}

bool DisplayConnectionLost() {
    return connectionLost;
}
