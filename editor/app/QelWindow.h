// QelWindow: a top-level editor window: a borderless, resizable SDL window with OpenGL, the
// toolkit root that fills it, and the state the main loop keeps per window (focus, pointer
// inside, shown, last paint). Closing a window hands it to the main loop, which deletes it at
// the start of its next turn.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/EventHandler.h"

struct SDL_Window;
class BaseContainer;

class QelWindow : public EventHandler {
public:
    // Creates the SDL window; IsCreated tells whether that worked.
    QelWindow(int32_t width, int32_t height);
    ~QelWindow() override;

    bool IsCreated() const { return window != nullptr; }
    SDL_Window* GetSdlWindow() const { return window; }
    uint32_t GetWindowId() const { return windowId; }
    BaseContainer* GetRoot() const { return root.get(); }

    // Toolkit events of the window's input; the root takes them unless a subclass does.
    bool HandleEvent(Event* event) override;
    // Draws the window's content; the frame around it is the main loop's.
    virtual void Paint();
    // The window's close button or the window manager asked to close.
    virtual void OnCloseRequest();
    // Off the window list; deleted by the main loop in its next turn.
    void Close();

    uint32_t lastPaint = 0;
    bool mouseInside = false;
    bool hasFocus = false;
    bool shown = false;

private:
    SDL_Window* window = nullptr;
    uint32_t windowId = 0;
    std::unique_ptr<BaseContainer> root;
};
