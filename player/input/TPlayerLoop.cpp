// The player's run loop over SDL events.
#include "player/input/TPlayerLoop.h"

#include <SDL2/SDL.h>

#include "data/game/GameXmlIds.h"
#include "data/model/TQuelvarine.h"
#include "devtools/DebuggerSession.h"
#include "devtools/LuaProfiler.h"
#include "devtools/PerformanceCounters.h"
#include "devtools/TFrameProfiler.h"
#include "graphics/pictures/ProfilerSections.h"
#include "platform/DisplayConnection.h"
#include "platform/MessageLog.h"
#include "platform/ProgramEnd.h"
#include "player/input/StickWalk.h"
#include "player/startup/PlayerWindow.h"
#include "runtime/control/PushedMouseEvents.h"
#include "runtime/control/TGameControl.h"

namespace {

// Key event types of the key handlers.
constexpr int32_t eEvtKeyDown = 1, eEvtKeyUp = 2, eEvtKeyTextInput = 3, eEvtControllerKeyDown = 4,
                  eEvtControllerKeyUp = 5, eEvtControllerAxis = 6, eEvtControllerAdded = 7,
                  eEvtControllerRemoved = 8, eEvtControllerRemapped = 9;

// Milliseconds, which keeps a minimised player to at most about 20 passes a second.
constexpr uint32_t kMinimisedDelay = 50;
// The profiler category of the run loop's own sections.
constexpr int32_t kRunLoopSection = 0;
constexpr int32_t kInputTimingSlot = 0, kUpdateTimingSlot = 2;

} // namespace

TPlayerLoop::TPlayerLoop(TGameControl& control, TFrameClock& clock, TRunLoopServices& services,
                         soundengine::TSoundInterface* sound)
    : control(control), clock(clock), services(services), focus(control, sound) {
    // The controller object works through this loop's gamepads, so the destructor must take the
    // backend away again before that member is gone.
    control.GetGameController().SetBackend(&gamepads);
}

TPlayerLoop::~TPlayerLoop() { control.GetGameController().SetBackend(nullptr); }

// Quitting has two sources: SDL's quit event and a request held by the game control.
bool TPlayerLoop::IsQuitting() const { return quit || control.IsQuitRequested(); }

// One frame: debugger messages, input, game update, paint, then the profilers. A quit seen among
// the events does not cut the pass short; update and paint still run, and the result tells the
// caller to stop.
bool TPlayerLoop::RunPass() {
    PollDebuggerMessages();
    services.StartFrame();
    // The frame timing graph: input below its base line (slot 0), the game's update above it
    // (slot 2), both in the row that the paint closes.
    RecordFrameTimestamp(kInputTimingSlot);
    ProfilerBeginSection(kRunLoopSection, "Events", kProfilerOwnSlot);
    SDL_Event event;
    while (SDL_PollEvent(&event)) HandleEvent(event);
    // Both stick moves run once per pass after the queue is drained, so their pace follows the
    // passes and not the number of axis events.
    MoveVirtualCursor();
    WalkByStick();
    ProfilerEndSection(kRunLoopSection, kProfilerOwnSlot);
    FinishFrameTimestamp(kInputTimingSlot);
    RecordFrameTimestamp(kUpdateTimingSlot);
    ProfilerBeginSection(kRunLoopSection, "MainLoop", kProfilerOwnSlot);
    control.MainLoop();
    ProfilerEndSection(kRunLoopSection, kProfilerOwnSlot);
    FinishFrameTimestamp(kUpdateTimingSlot);
    ProfilerBeginSection(kRunLoopSection, "Paint", kProfilerOwnSlot);
    services.Paint();
    ProfilerEndSection(kRunLoopSection, kProfilerOwnSlot);
    // Sound ran in MainLoop: the frame's work is complete.
    if (profiler) profiler->EndFrame();
    SendLuaProfileWhenDue();
    return !IsQuitting();
}

// Milliseconds to wait after a pass, given its start and end in ticks. A limit of 0 or less means
// no wait.
int32_t TPlayerLoop::FrameDelay(uint32_t frameStart, uint32_t now) const {
    if (minimised) return kMinimisedDelay;
    // Read on each call, so a changed limit takes effect with the next pass.
    const int32_t limit = control.GetGame().GetGameObject().GetInt(XmlId::GameLimitFramerate);
    if (limit <= 0) return 0;
    // The time per frame is a whole number of ms: a limit of 60 gives 16, and after 5 ms of work
    // 11 are left. The unsigned difference survives a wrap of the tick counter, and widening to 64
    // bits lets an overlong pass come out negative, which becomes 0.
    const int64_t left = int64_t(1000 / limit) - int64_t(now - frameStart);
    return left > 0 ? int32_t(left) : 0;
}

// Sets the window position and the game position derived from it together. Pointer moves should go
// through here so that the two do not drift apart.
void TPlayerLoop::SetPointer(const wxPoint& window) {
    control.SetMousePosition(window);
    control.SetCursorPosition(WindowToGame(window, DisplayRectangle, control.GetScreenSize()));
}

void TPlayerLoop::DispatchMouse(const std::vector<TMouseAction>& actions) {
    if (actions.empty()) return;
    // Done once before the actions, so that they act on what is under the pointer now. An empty
    // list skips the refresh too.
    control.RefreshHover();
    for (const TMouseAction& action : actions) control.HandleMouse(action.code, action.kind);
}

void TPlayerLoop::HandleMouseButton(const SDL_Event& event, bool down) {
    // A real button moves the pointer to where it was pressed; a pushed one has no place of
    // its own and is pressed where the pointer is.
    if (event.button.which != kPushedMouseDevice) SetPointer(wxPoint(event.button.x, event.button.y));
    // The loop's clock is used, not the event's own timestamp, so real and pushed buttons are
    // timed alike.
    const uint32_t now = clock.GetTicks();
    // Updated before the dispatch, so code run by the action already sees the new button state.
    if (event.button.button == SDL_BUTTON_LEFT) control.SetLeftButtonDown(down);
    const int32_t holdTime = control.GetGame().GetGameObject().GetInt(XmlId::GameHoldTime);
    // The press gets the cursor position in game coordinates, so the double-click distance is
    // measured in those and not in window pixels.
    DispatchMouse(down ? mouse.Press(event.button.button, control.GetCursorPosition(), now)
                       : mouse.Release(event.button.button, now, holdTime));
}

// Cases that return are finished here; those that break have filled in key and pass it to the key
// handlers at the end.
void TPlayerLoop::HandleEvent(const SDL_Event& event) {
    // The services see each event first and may consume it, which hides it from everything below.
    // Quit is exempt, so it cannot be swallowed.
    if (event.type != SDL_QUIT && services.TakeEvent(event)) return;
    TKeyEvent key;
    switch (event.type) {
    case SDL_QUIT:
        quit = true;
        return;
    case SDL_WINDOWEVENT:
        switch (event.window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST: focus.FocusLost(); break;
        case SDL_WINDOWEVENT_FOCUS_GAINED: focus.FocusGained(); break;
        case SDL_WINDOWEVENT_MINIMIZED: minimised = true; break;
        case SDL_WINDOWEVENT_RESTORED: minimised = false; break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            ResizeGameWindow(event.window.data1, event.window.data2);
            control.SetWindowSize(wxPoint(event.window.data1, event.window.data2));
            break;
        default: break;
        }
        return;
    case SDL_MOUSEMOTION:
        SetPointer(wxPoint(event.motion.x, event.motion.y));
        return;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        HandleMouseButton(event, event.type == SDL_MOUSEBUTTONDOWN);
        return;
    case SDL_MOUSEWHEEL:
        // A flipped wheel reports reversed signs; negating them restores positive as away from the
        // user, so a flipped -1 becomes a wheel-up.
        DispatchMouse(mouse.Wheel(event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.y : event.wheel.y));
        return;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        key.type = event.type == SDL_KEYDOWN ? eEvtKeyDown : eEvtKeyUp;
        key.key = event.key.keysym.sym; // character keys, or 0x40000000 + scancode
        key.modifiers = event.key.keysym.mod;
        key.repeat = event.key.repeat != 0;
        break;
    case SDL_TEXTINPUT:
        key.type = eEvtKeyTextInput;
        key.text = Utf8CStringToWxString(event.text.text);
        break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        key.type = event.type == SDL_CONTROLLERBUTTONDOWN ? eEvtControllerKeyDown : eEvtControllerKeyUp;
        key.key = event.cbutton.button;
        // Controller events have no keyboard modifiers; the field carries the controller's
        // instance id instead.
        key.modifiers = event.cbutton.which;
        break;
    case SDL_CONTROLLERAXISMOTION:
        // The axis in key, its value in text.
        key.type = eEvtControllerAxis;
        key.key = event.caxis.axis;
        key.text = wxString::Format(u"%d", int32_t(event.caxis.value));
        key.modifiers = event.caxis.which;
        break;
    case SDL_CONTROLLERDEVICEADDED: {
        // For this event SDL's which is a device index, while the removed and remapped events
        // carry an instance id. Later code therefore uses the value Open returns.
        const int32_t pad = gamepads.Open(event.cdevice.which);
        // A pad that could not be opened is neither registered nor reported to the key handlers.
        if (pad < 0) return;
        control.GetGameController().AddController(pad);
        key.type = eEvtControllerAdded;
        key.modifiers = pad;
        break;
    }
    case SDL_CONTROLLERDEVICEREMOVED:
        // Undoes the adding in reverse: the controller object drops the pad first, then the pad is
        // closed.
        control.GetGameController().RemoveController(event.cdevice.which);
        gamepads.Close(event.cdevice.which);
        key.type = eEvtControllerRemoved;
        key.modifiers = event.cdevice.which;
        break;
    case SDL_CONTROLLERDEVICEREMAPPED:
        key.type = eEvtControllerRemapped;
        key.modifiers = event.cdevice.which;
        break;
    default:
        return;
    }
    control.HandleKey(key);
}

void TPlayerLoop::MoveVirtualCursor() {
    const TGameController& pad = control.GetGameController();
    // With no velocity the pointer is left alone, so an idle stick does not disturb the mouse.
    if (pad.GetCursorVelocity() == wxPoint(0, 0)) return;
    // The move starts from the window position and is bounded by the window size, so SetPointer
    // can convert the result like a real mouse position.
    SetPointer(pad.MoveVirtualCursor(control.GetMousePosition(), control.GetWindowSize()));
}

// Sends the current character a short way along the stick, anew on each pass while the stick is
// held.
void TPlayerLoop::WalkByStick() {
    TGameController& pad = control.GetGameController();
    const bool stopped = pad.TakeMoveStopped();
    const wxPoint axis = pad.GetCharacterMoveAxis();
    if (axis == wxPoint(0, 0) && !stopped) return;
    // Stick walking is suspended while the game has a cutscene action.
    if (!control.GetGame().GetGameObject().GetLink(XmlId::GameCutsceneAction).IsEmpty()) return;
    wxPoint position;
    double size = 0, speed = 0;
    if (!services.GetCurrentCharacterWalk(position, size, speed)) return;
    // A character at (200, 300) with a step of (4, 5) is sent to (204, 305).
    const wxPoint step = StickWalkStep(axis, size, speed);
    // A stick back at rest walks once more, to where the character stands.
    services.WalkCurrentCharacterTo(wxPoint(position.x + step.x, position.y + step.y));
}

// Repeats passes until one of the ends is reached and returns the program's exit status.
int RunEventLoop(TPlayerLoop& loop) {
    for (;;) {
        // Taken before the pass, so the delay below makes up only the part of the frame that the
        // work left over.
        const uint32_t start = SDL_GetTicks();
        const bool goOn = loop.RunPass();
        // A lost debugger link or a script's os.exit: the shutdown runs in its order.
        if (int status = 0; TakeProgramEndRequest(status)) return status;
        // Checked after the end request, so a requested status takes precedence over the plain 0
        // of an ordinary quit.
        if (!goOn) return 0;
        if (DisplayConnectionLost()) {
            QEL_LOG(LOG_WARNING, u"The connection to the display was lost; the player closes");
            return 0;
        }
        const int32_t delay = loop.FrameDelay(start, SDL_GetTicks());
        if (delay > 0) SDL_Delay(uint32_t(delay));
    }
}
