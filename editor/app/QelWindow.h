// QelWindow: a top-level editor window: a borderless, resizable SDL window with OpenGL, the
// toolkit root that fills it, and the state the main loop keeps per window (focus, pointer
// inside, shown, last paint). Its edges resize it and the title filler of its top row drags
// it (the hit test). Closing a window hands it to the main loop, which deletes it at the
// start of its next turn.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/EventHandler.h"

struct SDL_Window;
class BaseContainer;
class Component;

// What a point of a window is to the window system; the values are SDL's hit-test results.
enum WindowHitArea : int32_t {
    kHitNormal = 0,
    kHitDraggable = 1,
    kHitResizeTopLeft = 2,
    kHitResizeTop = 3,
    kHitResizeTopRight = 4,
    kHitResizeRight = 5,
    kHitResizeBottomRight = 6,
    kHitResizeBottom = 7,
    kHitResizeBottomLeft = 8,
    kHitResizeLeft = 9,
};

struct WindowHitLayout {
    int32_t width = 0, height = 0;
    // No title filler: the whole window is normal.
    bool hasFiller = false;
    bool fillerVisible = false;
    float fillerLeft = 0, fillerWidth = 0, fillerHeight = 0;
    float rootWidth = 0;
};

// Corners before edges, edges 2 pixels wide; coordinates arrive as 16-bit values (65535 is -1).
WindowHitArea HitTestWindow(const WindowHitLayout& layout, int32_t x, int32_t y);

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
    // The window's new size (not called while it is minimised): the root takes it.
    virtual void OnResized(int32_t width, int32_t height);
    // The pointer's Back (button 4) or Forward (button 5) button was pressed over the window.
    virtual void OnHistoryButton(bool /*forward*/) {}
    // A line for the window's status row, where it has one.
    virtual void ShowStatus(const std::string& /*text*/) {}
    // Off the window list; deleted by the main loop in its next turn.
    void Close();
    void Minimize();
    // Restores a maximised window, maximises any other.
    void ToggleMaximize();
    WindowHitArea HitTest(int32_t x, int32_t y) const;

    // When the window was last painted, in SDL ticks.
    uint32_t lastPaint = 0;
    bool mouseInside = false;
    bool shown = false;

protected:
    // The new root takes the window's size; the old one is returned to the caller.
    std::unique_ptr<BaseContainer> ReplaceRoot(std::unique_ptr<BaseContainer> newRoot);
    // The stretching space of the top row that drags the window; may be null.
    Component* titleFiller = nullptr;
    // Whether the filler shows the title (a wide window); a narrow window keeps the filler
    // as the row's spacer and drags by its top edge.
    bool titleShown = false;

private:
    SDL_Window* window = nullptr;
    uint32_t windowId = 0;
    std::unique_ptr<BaseContainer> root;
};
