// System services over xdg-open, the environment and SDL's timer.
#include "platform/SystemServices.h"

#include <SDL2/SDL_timer.h>

#include <cstdlib>

#include "platform/ChildProcess.h"
#include "platform/MessageLog.h"

bool OpenWithShell(const wxString& target) {
    // An argument vector, never a shell: the target's quotes and "$(...)" stay text.
    const int32_t error = RunProcess(std::vector<wxString>{u"xdg-open", target});
    if (error != 0) QEL_LOG(LOG_ERROR, u"Could not start xdg-open for %s (error %d)", target, error);
    return error == 0;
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
