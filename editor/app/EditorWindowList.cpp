// The list of open editor windows.
#include "editor/app/EditorWindowList.h"

#include <SDL2/SDL.h>

#include <algorithm>

#include "editor/app/QelWindow.h"

namespace {

std::vector<QelWindow*>& OpenWindows() {
    static std::vector<QelWindow*> windows;
    return windows;
}

std::vector<QelWindow*>& ClosedWindows() {
    static std::vector<QelWindow*> windows;
    return windows;
}

} // namespace

namespace EditorWindowList {

void Add(QelWindow* window) {
    OpenWindows().push_back(window);
}

void Remove(QelWindow* window) {
    auto& open = OpenWindows();
    const auto found = std::find(open.begin(), open.end(), window);
    // A window closed before is no longer in the open list, so it is neither queued for a second
    // delete nor able to post a second quit event.
    if (found == open.end()) return;
    open.erase(found);
    // Only queued, because the call may come from the window's own code, which still runs after
    // it.
    ClosedWindows().push_back(window);
    if (open.empty()) {
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
    }
}

const std::vector<QelWindow*>& Windows() {
    return OpenWindows();
}

QelWindow* Find(uint32_t windowId) {
    for (QelWindow* window : OpenWindows())
        if (window->GetWindowId() == windowId) return window;
    return nullptr;
}

void DeleteClosed() {
    std::vector<QelWindow*> closed;
    // The list is emptied before the deletes, so a window closed by a destructor lands in the
    // fresh list and does not disturb this walk.
    closed.swap(ClosedWindows());
    for (QelWindow* window : closed)
        delete window;
}

void Clear() {
    DeleteClosed();
    std::vector<QelWindow*> open;
    // With the open list already empty, a Remove from a destructor finds nothing and returns.
    open.swap(OpenWindows());
    for (QelWindow* window : open)
        delete window;
}

} // namespace EditorWindowList
