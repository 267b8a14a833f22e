// ControllerDiagnostics: one block of log lines per joystick SDL sees.
#include "player/input/ControllerDiagnostics.h"

#include <SDL2/SDL.h>

#include <cstdio>

#include "platform/MessageLog.h"
#include "platform/SystemServices.h"

namespace {

// Writes a report on SDL's joysticks through the message log, which is pointed at a file of its
// own for the duration. RunControllerDiagnostics sets the log file, logs the SDL version and
// device counts, and calls ReportJoystick for each device index. Each device is opened only long
// enough to be queried and is closed again before the next. Text turns SDL's possibly null strings
// into loggable ones.
wxString Text(const char* text) {
    return Utf8CStringToWxString(text ? text : "");
}

void ReportJoystick(int32_t index) {
    // Holds the 32 hex digits of a GUID and the terminating zero.
    char guid[33];
    SDL_JoystickGetGUIDString(SDL_JoystickGetDeviceGUID(index), guid, sizeof guid);
    LogPrintf(LOG_INFO, u"controllerdiag: joystick %d '%s', GUID %s", index,
              Text(SDL_JoystickNameForIndex(index)), Text(guid));
    if (SDL_Joystick* joystick = SDL_JoystickOpen(index)) {
        // SDL_JoystickIsHaptic can also answer -1 for an error, so the comparison with 1 logs that
        // as "no".
        LogPrintf(LOG_INFO, u"controllerdiag: joystick %d has %d axes, %d buttons, %d hats, haptic %s", index,
                  SDL_JoystickNumAxes(joystick), SDL_JoystickNumButtons(joystick),
                  SDL_JoystickNumHats(joystick), SDL_JoystickIsHaptic(joystick) == 1 ? u"yes" : u"no");
        SDL_JoystickClose(joystick);
    } else {
        LogPrintf(LOG_INFO, u"controllerdiag: joystick %d cannot be opened: %s", index, Text(SDL_GetError()));
    }
    // The remaining queries need a controller mapping, so a plain joystick's report ends here.
    if (!SDL_IsGameController(index)) {
        LogPrintf(LOG_INFO, u"controllerdiag: joystick %d is no game controller (no mapping)", index);
        return;
    }
    char* mapping = SDL_GameControllerMappingForDeviceIndex(index);
    LogPrintf(LOG_INFO, u"controllerdiag: joystick %d is a game controller, mapping %s", index,
              Text(mapping));
    // SDL allocates the mapping string and leaves it to the caller to free, so it is released only
    // after the line is logged. SDL_free accepts null.
    SDL_free(mapping);
    if (SDL_GameController* controller = SDL_GameControllerOpen(index)) {
        LogPrintf(LOG_INFO, u"controllerdiag: joystick %d rumble %s", index,
                  SDL_GameControllerHasRumble(controller) ? u"yes" : u"no");
        SDL_GameControllerClose(controller);
    }
}

} // namespace

void RunControllerDiagnostics() {
    EmptyPlatformHook();
    FILE* file = std::fopen("controllerdiag.log", "w");
    // The file is null if it could not be created; the run goes on regardless, and the close at
    // the end is guarded for that case.
    SetLogFile(file);
    SDL_version version;
    SDL_GetVersion(&version);
    const int32_t count = SDL_NumJoysticks();
    LogPrintf(LOG_INFO, u"controllerdiag: SDL %d.%d.%d, %d joysticks, %d haptic devices",
              int32_t(version.major), int32_t(version.minor), int32_t(version.patch), count,
              SDL_NumHaptics());
    if (count < 0)
        LogPrintf(LOG_INFO, u"controllerdiag: SDL cannot list joysticks: %s", Text(SDL_GetError()));
    // A negative count, SDL's sign of failure, runs no passes.
    for (int32_t index = 0; index < count; ++index)
        ReportJoystick(index);
    // The log lets go of the file before it is closed, so no later message can be written to a
    // closed file.
    SetLogFile(nullptr);
    FreeLogBuffer();
    if (file) std::fclose(file);
}
