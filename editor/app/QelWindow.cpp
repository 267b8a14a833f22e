// Editor windows.
#include "editor/app/QelWindow.h"

#include <SDL2/SDL.h>

#include "platform/DisplayConnection.h"
#include "editor/app/EditorWindowList.h"
#include "gui/core/BaseContainer.h"
#include "platform/MessageLog.h"

namespace {

constexpr int32_t kEdge = 2;

int32_t Signed16(int32_t value) {
    return value >= 32769 ? value - 65536 : value;
}

// The data pointer is the QelWindow given to SDL_SetWindowHitTest. The plain cast of the result
// works because WindowHitArea has SDL's values.
SDL_HitTestResult HitTestCallback(SDL_Window*, const SDL_Point* point, void* data) {
    return SDL_HitTestResult(static_cast<const QelWindow*>(data)->HitTest(point->x, point->y));
}

} // namespace

WindowHitArea HitTestWindow(const WindowHitLayout& layout, int32_t x, int32_t y) {
    if (!layout.hasFiller) return kHitNormal;
    // Has to come before the comparisons: a point one pixel left of the window arrives as 65535
    // and would otherwise count as the right edge.
    x = Signed16(x);
    y = Signed16(y);
    const int32_t w = layout.width, h = layout.height;
    // The comparisons include the limit: in a window 800 wide, x up to 2 is the left edge and x
    // from 798 the right one. A corner point meets two of these conditions, which is why the
    // corners are tested first.
    const bool left = x <= kEdge, top = y <= kEdge, right = x >= w - kEdge, bottom = y >= h - kEdge;
    if (left && top) return kHitResizeTopLeft;
    if (left && bottom) return kHitResizeBottomLeft;
    if (right && top) return kHitResizeTopRight;
    if (right && bottom) return kHitResizeBottomRight;
    if (left) return kHitResizeLeft;
    if (top) return kHitResizeTop;
    if (right) return kHitResizeRight;
    if (bottom) return kHitResizeBottom;
    if (layout.fillerVisible) {
        // The filler's own top is not tested; the area reaches from below the top resize edge down
        // to the filler's height.
        const bool over = float(x) > layout.fillerLeft && float(x) < layout.fillerLeft + layout.fillerWidth &&
                          float(y) <= layout.fillerHeight;
        return over ? kHitDraggable : kHitNormal;
    }
    // With the title hidden, a strip along the top drags instead. For a root 800 wide that is x
    // from 101 to 599 and y from 3 to 10, the rows above belonging to the resize edge.
    if (x > 100 && float(x) < layout.rootWidth - 200) return y <= 10 ? kHitDraggable : kHitNormal;
    return kHitNormal;
}

QelWindow::QelWindow(int32_t width, int32_t height) {
    // Set before SDL_CreateWindow, so that the window is created with these styles.
    SDL_SetHint("SDL_BORDERLESS_RESIZABLE_STYLE", "1");
    SDL_SetHint("SDL_BORDERLESS_WINDOWED_STYLE", "1");
    window =
        SDL_CreateWindow("Quelvarine Studio", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                         SDL_WINDOW_OPENGL | SDL_WINDOW_BORDERLESS | SDL_WINDOW_RESIZABLE |
                             SDL_WINDOW_MAXIMIZED | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) {
        QEL_LOG(LOG_ERROR, u"Could not create the editor window: %s", Utf8CStringToWxString(SDL_GetError()));
        // The root stays null after a failed creation, which is why the event, paint and resize
        // methods check it.
        return;
    }
    windowId = SDL_GetWindowID(window);
    SDL_StartTextInput();
    SDL_SetWindowHitTest(window, HitTestCallback, this);
    root = std::make_unique<BaseContainer>();
    int32_t w = width, h = height;
    // The window is created maximised and may differ from the size asked for, so the root takes
    // the real one.
    SDL_GetWindowSize(window, &w, &h);
    root->SetSize(w, h);
}

QelWindow::~QelWindow() {
    // The components go first, while the SDL window still exists.
    root.reset();
    // Destroying waits for the window system's answer, which never comes on a lost connection.
    if (window && !DisplayConnectionLost()) SDL_DestroyWindow(window);
}

bool QelWindow::HandleEvent(Event* event) {
    return root && root->HandleEvent(event);
}

void QelWindow::Paint() {
    if (root) root->Draw();
}

void QelWindow::OnCloseRequest() {
    Close();
}

void QelWindow::OnResized(int32_t width, int32_t height) {
    if (root) root->SetSize(width, height);
}

void QelWindow::Close() {
    EditorWindowList::Remove(this);
}

void QelWindow::Minimize() {
    SDL_MinimizeWindow(window);
}

void QelWindow::ToggleMaximize() {
    if (SDL_GetWindowFlags(window) & SDL_WINDOW_MAXIMIZED)
        SDL_RestoreWindow(window);
    else
        SDL_MaximizeWindow(window);
}

WindowHitArea QelWindow::HitTest(int32_t x, int32_t y) const {
    WindowHitLayout layout;
    SDL_GetWindowSize(window, &layout.width, &layout.height);
    layout.hasFiller = titleFiller != nullptr;
    if (titleFiller) {
        int32_t left = 0, top = 0;
        titleFiller->LocalToGlobal(left, top);
        layout.fillerVisible = titleShown;
        layout.fillerLeft = float(left);
        layout.fillerWidth = titleFiller->GetRect().width;
        layout.fillerHeight = titleFiller->GetRect().height;
    }
    if (root) layout.rootWidth = root->GetRect().width;
    return HitTestWindow(layout, x, y);
}

std::unique_ptr<BaseContainer> QelWindow::ReplaceRoot(std::unique_ptr<BaseContainer> newRoot) {
    int32_t w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    newRoot->SetSize(w, h);
    // After the swap newRoot holds the old root, so the caller decides when it is destroyed. The
    // root passed in must not be null, as it has just been sized.
    root.swap(newRoot);
    return newRoot;
}
