// System services over xdg-open, the environment and SDL's timer.
#include "platform/SystemServices.h"

#include <SDL2/SDL_timer.h>

#include <cstdlib>

#include "platform/ChildProcess.h"

bool OpenWithShell(const wxString& target) {
    RunProcess(std::vector<wxString>{u"xdg-open", target});
    return true;
}

wxString GetEnvironmentUserName() {
    for (const char* variable : {"USER", "LOGNAME"})
        if (const char* value = std::getenv(variable)) return Utf8CStringToWxString(value);
    return {};
}

uint64_t GetTicks() {
    return SDL_GetTicks64();
}

void EmptyPlatformHook() {}
