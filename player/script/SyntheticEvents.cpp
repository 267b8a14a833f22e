// SyntheticEvents: the SDL event types keep their numbers across SDL versions (0x300 keys,
// 0x401.. mouse, 0x650.. game controller).
#include "player/script/SyntheticEvents.h"

#include <SDL.h>

#include <cstring>

#include "platform/MessageLog.h"
#include "player/script/PlayerGameControl.h"
#include "runtime/control/PushedMouseEvents.h"
#include "runtime/control/TGameControl.h"

namespace {

const char* const kEventNames[] = {"eEvtMouseLeftButtonDown",
                                   "eEvtMouseLeftButtonUp",
                                   "eEvtMouseMiddleButtonDown",
                                   "eEvtMouseMiddleButtonUp",
                                   "eEvtMouseRightButtonDown",
                                   "eEvtMouseRightButtonUp",
                                   "eEvtMouseWheelDown",
                                   "eEvtMouseWheelUp",
                                   "eEvtControllerAxisMouseMove",
                                   "eEvtControllerAxisCharacterMove",
                                   "eEvtKeyDown",
                                   "eEvtKeyUp",
                                   "eEvtControllerKeyDown",
                                   "eEvtControllerKeyUp",
                                   "eEvtControllerAxis"};
constexpr int32_t kEventCount = sizeof(kEventNames) / sizeof(kEventNames[0]);

void MouseButton(SDL_Event& event, uint32_t type, uint8_t button) {
    event.type = type;
    event.button.which = kPushedMouseDevice;
    event.button.button = button;
    event.button.clicks = 1;
}

void Wheel(SDL_Event& event, float y) {
    event.type = SDL_MOUSEWHEEL;
    event.wheel.which = kPushedMouseDevice;
    event.wheel.y = static_cast<int32_t>(y);
    event.wheel.preciseY = y;
}

} // namespace

int32_t FindSyntheticEventKind(const char* name) {
    for (int32_t kind = 0; kind < kEventCount; ++kind)
        if (std::strcmp(kEventNames[kind], name) == 0) return kind;
    return -1;
}

bool PushSyntheticEvent(int32_t kind, const wxPoint& position, int32_t acceleration, int32_t threshold) {
    TGameControl* control = GetPlayerGameControl();
    SDL_Event event;
    std::memset(&event, 0, sizeof(event));
    switch (kind) {
    case 0:
        MouseButton(event, SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT);
        break;
    case 1:
        MouseButton(event, SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT);
        break;
    case 2:
        MouseButton(event, SDL_MOUSEBUTTONDOWN, SDL_BUTTON_MIDDLE);
        break;
    case 3:
        MouseButton(event, SDL_MOUSEBUTTONUP, SDL_BUTTON_MIDDLE);
        break;
    case 4:
        MouseButton(event, SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT);
        break;
    case 5:
        MouseButton(event, SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT);
        break;
    case 6:
        Wheel(event, -1.0f);
        break;
    case 7:
        Wheel(event, 1.0f);
        break;
    case 8:
        if (control) control->GetGameController().SetCursorAxisVelocity(position, threshold, acceleration);
        return true;
    case 9:
        if (control) control->GetGameController().SetCharacterMoveAxis(position, threshold);
        return true;
    case 10:
    case 11:
        event.type = kind == 10 ? SDL_KEYDOWN : SDL_KEYUP;
        event.key.keysym.sym = threshold;
        event.key.keysym.mod = static_cast<uint16_t>(acceleration);
        break;
    case 12:
    case 13:
        event.type = kind == 12 ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
        event.cbutton.button = static_cast<uint8_t>(threshold);
        event.cbutton.which = acceleration;
        break;
    case 14:
        event.type = SDL_CONTROLLERAXISMOTION;
        event.caxis.axis = static_cast<uint8_t>(threshold);
        event.caxis.which = acceleration;
        event.caxis.value = static_cast<int16_t>(position.x);
        break;
    default:
        return false;
    }
    if (SDL_PushEvent(&event) < 0) {
        if (LogLevelEnabled(LOG_WARNING))
            LogPrintfUtf8(LOG_WARNING, u"Event can't be pushed: %s", SDL_GetError());
        return false;
    }
    return true;
}
