// The editor's main loop.
#include "editor/app/EditorMainLoop.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <utility>

#include "editor/app/EditorGraphics.h"
#include "editor/app/EditorSound.h"
#include "editor/app/EditorWindowList.h"
#include "editor/app/QelWindow.h"
#include "editor/app/TMainFrame.h"
#include "editor/debugger/DebugServer.h"
#include "editor/debugger/DebugSessionPump.h"
#include "editor/debugger/view/DebuggerView.h"
#include "editor/objects/TEditableAnimation.h"
#include "editor/objects/TQelLink.h"
#include "editor/online/transfers/WebTransfer.h"
#include "gui/core/BaseContainer.h"
#include "gui/core/InputTranslator.h"
#include "gui/core/RedrawRequests.h"
#include "gui/editorwidgets/ModalLoop.h"
#include "platform/DisplayConnection.h"
#include "platform/PostedEvents.h"

namespace {

constexpr uint32_t kLongestIdleWaitMs = 1000;
// While transfers live, an idle loop looks at them this often.
constexpr uint32_t kTransferPollMs = 30;

// A stop shows the debugger workspace of the first main window and brings it to the front.
DebuggerWindowHooks DebuggerHooksOfMainWindow() {
    DebuggerWindowHooks hooks;
    if (EditorWindowList::Windows().empty()) return hooks;
    QelWindow* window = EditorWindowList::Windows().front();
    hooks.raise = [window] { SDL_RaiseWindow(window->GetSdlWindow()); };
    if (auto* frame = dynamic_cast<TMainFrame*>(window))
        hooks.switchWorkspace = [frame](int32_t id) { frame->SwitchWorkspace(id); };
    return hooks;
}
// User events the loop does not own: put back for their owner, taken next turn.
constexpr uint32_t kForeignEventFirst = 0x8000, kForeignEventLast = 0x8002;
// The user event that wakes a waiting loop when a worker posted an event; its code tells it
// from user events of other owners of the same type.
constexpr int32_t kWakeCode = 0x51454C57;
uint32_t wakeEventType = 0;

void WakeMainLoop() {
    SDL_Event wake{};
    wake.type = wakeEventType;
    wake.user.code = kWakeCode;
    SDL_PushEvent(&wake);
}

void PaintWindow(EditorGraphics& graphics, QelWindow& window, bool debugDrawing) {
    window.lastPaint = SDL_GetTicks();
    graphics.BeginPaint(window.GetSdlWindow());
    window.Paint();
    if (debugDrawing) window.GetRoot()->DrawDebug();
    graphics.EndPaint();
}

bool IsWakeEvent(const SDL_Event& event) {
    return wakeEventType != 0 && event.type == wakeEventType && event.user.code == kWakeCode;
}

uint32_t EventWindowId(const SDL_Event& event) {
    switch (event.type) {
    case SDL_WINDOWEVENT:
        return event.window.windowID;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        return event.key.windowID;
    case SDL_TEXTINPUT:
        return event.text.windowID;
    case SDL_MOUSEMOTION:
        return event.motion.windowID;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        return event.button.windowID;
    case SDL_MOUSEWHEEL:
        return event.wheel.windowID;
    case SDL_DROPFILE:
    case SDL_DROPBEGIN:
    case SDL_DROPCOMPLETE:
        return event.drop.windowID;
    default:
        return 0;
    }
}

void HandleWindowEvent(QelWindow& window, const SDL_WindowEvent& event) {
    switch (event.event) {
    case SDL_WINDOWEVENT_SHOWN:
        window.shown = true;
        break;
    case SDL_WINDOWEVENT_HIDDEN:
        window.shown = false;
        break;
    case SDL_WINDOWEVENT_ENTER:
        window.mouseInside = true;
        break;
    case SDL_WINDOWEVENT_LEAVE:
        window.mouseInside = false;
        break;
    case SDL_WINDOWEVENT_RESIZED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        // A minimised window keeps its layout.
        if (!(SDL_GetWindowFlags(window.GetSdlWindow()) & SDL_WINDOW_MINIMIZED))
            window.OnResized(event.data1, event.data2);
        break;
    case SDL_WINDOWEVENT_CLOSE:
        window.OnCloseRequest();
        break;
    default:
        break;
    }
}

} // namespace

bool ShouldRepaintWindow(bool needsRedraw, bool eventsArrived, bool frameDue) {
    return needsRedraw || eventsArrived || frameDue;
}

uint32_t IdleWaitMilliseconds(bool frameWanted, uint32_t frameIn) {
    return frameWanted ? std::min(frameIn, kLongestIdleWaitMs) : kLongestIdleWaitMs;
}

bool TogglesDebugDrawing(const SDL_Event& input) {
    return input.type == SDL_KEYUP && input.key.keysym.sym == SDLK_d &&
           (input.key.keysym.mod & KMOD_CTRL) != 0;
}

bool IsHistoryButtonPress(const SDL_Event& input, bool& forward) {
    if (input.type != SDL_MOUSEBUTTONDOWN) return false;
    if (input.button.button != SDL_BUTTON_X1 && input.button.button != SDL_BUTTON_X2) return false;
    forward = input.button.button == SDL_BUTTON_X2;
    return true;
}

bool EditorMainLoopTurn(EditorGraphics& graphics, EditorLoopState& state) {
    EditorWindowList::DeleteClosed();
    bool eventsArrived = ProcessPostedEvents() > 0;
    bool running = true;

    SDL_PumpEvents();
    SDL_Event input;
    while (SDL_PeepEvents(&input, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) {
        if (IsWakeEvent(input)) continue;
        eventsArrived = true;
        if (input.type == SDL_QUIT) {
            running = false;
            continue;
        }
        if (input.type >= kForeignEventFirst && input.type <= kForeignEventLast) {
            SDL_PushEvent(&input);
            break;
        }
        // While the remote console is on, typing goes to the player's console.
        if (ForwardRemoteConsoleEvent(input)) continue;
        if (TogglesDebugDrawing(input)) state.debugDrawing = !state.debugDrawing;
        QelWindow*& eventWindow = state.eventWindow;
        if (const uint32_t id = EventWindowId(input))
            if (QelWindow* named = EditorWindowList::Find(id)) eventWindow = named;
        if (!eventWindow || !EditorWindowList::Find(eventWindow->GetWindowId()))
            eventWindow = EditorWindowList::Windows().empty() ? nullptr : EditorWindowList::Windows().front();
        if (eventWindow) {
            bool forward = false;
            if (IsHistoryButtonPress(input, forward)) eventWindow->OnHistoryButton(forward);
            if (input.type == SDL_WINDOWEVENT)
                HandleWindowEvent(*eventWindow, input.window);
            else
                state.translator.Translate(input, [&](Event* event) {
                    if (!HandleDebuggerKey(*event)) eventWindow->HandleEvent(event);
                });
        }
        if (input.type == SDL_DROPFILE) SDL_free(input.drop.file);
    }
    // Nothing may draw on a connection that is gone.
    if (!running || DisplayConnectionLost()) return false;
    // What the events let go of leaves before the paint: a switched-out workspace takes its
    // overlays off the screen now, not at the next input.
    for (QelWindow* window : EditorWindowList::Windows())
        window->GetRoot()->RunDeferredDeletions();
    // The debugger's session: status lines, breakpoints for a starting player, its log, its stops.
    // What the player sent is on screen at once, not at the next input.
    PumpDebugSession(
        EditorDebugServer(),
        [&eventsArrived](const std::string& text) {
            eventsArrived = true;
            if (!EditorWindowList::Windows().empty()) EditorWindowList::Windows().front()->ShowStatus(text);
        },
        [&eventsArrived](DebugMessage& message) {
            eventsArrived = true;
            HandleDebuggerMessage(std::move(message), DebuggerHooksOfMainWindow());
        });
    UpdateEditorSound();
    // What the turn's commands changed reaches the views before they paint.
    FlushLinkNotifications();
    const uint32_t turnStart = SDL_GetTicks();
    if (state.lastTurn != 0) AddTimeToEditableAnimations(float(turnStart - state.lastTurn));
    state.lastTurn = turnStart;

    uint32_t frameIn = 0;
    const bool frameDue = NextRedrawIn(frameIn) && frameIn == 0;
    if (frameDue) ClearDueRedraws();
    state.painted = false;
    for (QelWindow* window : EditorWindowList::Windows()) {
        if (!ShouldRepaintWindow(window->GetRoot()->NeedsRedraw(), eventsArrived, frameDue)) continue;
        PaintWindow(graphics, *window, state.debugDrawing);
        state.painted = true;
    }
    return true;
}

void InstallModalFramePainter(EditorGraphics& graphics) {
    SetModalFrame([&graphics](BaseContainer& root) {
        for (QelWindow* window : EditorWindowList::Windows())
            if (window->GetRoot() == &root) PaintWindow(graphics, *window, false);
    });
}

void WaitForEditorWork() {
    // An idle turn finishes the HTTP transfers whose owners are not drawn.
    WebTransfer::PollAll();
    uint32_t frameIn = 0;
    const bool frameWanted = NextRedrawIn(frameIn);
    if (frameWanted && frameIn == 0) return;
    uint32_t wait = IdleWaitMilliseconds(frameWanted, frameIn);
    if (WebTransfer::AnyLive()) wait = std::min(wait, kTransferPollMs);
    SDL_WaitEventTimeout(nullptr, int(wait));
}

void EditorMainLoop(EditorGraphics& graphics) {
    if (wakeEventType == 0) {
        const uint32_t type = SDL_RegisterEvents(1);
        if (type != uint32_t(-1)) wakeEventType = type;
    }
    SetPostedEventWaker(WakeMainLoop);
    EditorDebugServer().SetWaker(WakeMainLoop);
    InstallModalFramePainter(graphics);
    EditorLoopState state;
    while (EditorMainLoopTurn(graphics, state))
        if (!state.painted) WaitForEditorWork();
    SetModalFrame(nullptr);
    EditorDebugServer().SetWaker(nullptr);
    SetPostedEventWaker(nullptr);
}
