// The editor's main loop.
#include "editor/app/EditorMainLoop.h"

#include <SDL2/SDL.h>

#include "editor/app/EditorGraphics.h"
#include "editor/app/EditorWindowList.h"
#include "editor/app/QelWindow.h"
#include "editor/objects/TQelLink.h"
#include "gui/core/BaseContainer.h"
#include "gui/core/InputTranslator.h"
#include "platform/PostedEvents.h"

namespace {

constexpr uint32_t kIdleRepaintMs = 750;
constexpr uint32_t kIdleSleepMs = 30;
// User events the loop does not own: put back for their owner, taken next turn.
constexpr uint32_t kForeignEventFirst = 0x8000, kForeignEventLast = 0x8002;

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
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        window.hasFocus = true;
        break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        window.hasFocus = false;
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

bool ShouldRepaintWindow(bool hasFocus, bool needsRedraw, bool eventsArrived, uint32_t now,
                         uint32_t lastPaint) {
    return hasFocus || needsRedraw || eventsArrived || now - lastPaint >= kIdleRepaintMs;
}

bool TogglesDebugDrawing(const SDL_Event& input) {
    return input.type == SDL_KEYUP && input.key.keysym.sym == SDLK_d &&
           (input.key.keysym.mod & KMOD_CTRL) != 0;
}

bool EditorMainLoopTurn(EditorGraphics& graphics, EditorLoopState& state) {
    EditorWindowList::DeleteClosed();
    bool eventsArrived = ProcessPostedEvents() > 0;
    bool running = true;

    SDL_PumpEvents();
    SDL_Event input;
    while (SDL_PeepEvents(&input, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) {
        eventsArrived = true;
        if (input.type == SDL_QUIT) {
            running = false;
            continue;
        }
        if (input.type >= kForeignEventFirst && input.type <= kForeignEventLast) {
            SDL_PushEvent(&input);
            break;
        }
        if (TogglesDebugDrawing(input)) state.debugDrawing = !state.debugDrawing;
        QelWindow*& eventWindow = state.eventWindow;
        if (const uint32_t id = EventWindowId(input))
            if (QelWindow* named = EditorWindowList::Find(id)) eventWindow = named;
        if (!eventWindow || !EditorWindowList::Find(eventWindow->GetWindowId()))
            eventWindow = EditorWindowList::Windows().empty() ? nullptr : EditorWindowList::Windows().front();
        if (eventWindow) {
            if (input.type == SDL_WINDOWEVENT)
                HandleWindowEvent(*eventWindow, input.window);
            else
                state.translator.Translate(input, [&](Event* event) { eventWindow->HandleEvent(event); });
        }
        if (input.type == SDL_DROPFILE) SDL_free(input.drop.file);
    }
    if (!running) return false;
    // What the turn's commands changed reaches the views before they paint.
    FlushLinkNotifications();

    bool painted = false;
    const uint32_t now = SDL_GetTicks();
    for (QelWindow* window : EditorWindowList::Windows()) {
        if (!ShouldRepaintWindow(window->hasFocus, window->GetRoot()->NeedsRedraw(), eventsArrived, now,
                                 window->lastPaint))
            continue;
        window->lastPaint = now;
        graphics.BeginPaint(window->GetSdlWindow());
        window->Paint();
        if (state.debugDrawing) window->GetRoot()->DrawDebug();
        graphics.EndPaint();
        painted = true;
    }
    // One sleep per turn, however many windows stayed unpainted.
    if (!painted) SDL_Delay(kIdleSleepMs);
    return true;
}

void EditorMainLoop(EditorGraphics& graphics) {
    EditorLoopState state;
    while (EditorMainLoopTurn(graphics, state)) {
    }
}
