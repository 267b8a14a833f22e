// Editor windows.
#include "editor/app/QelWindow.h"

#include <SDL2/SDL.h>

#include "editor/app/EditorWindowList.h"
#include "gui/core/BaseContainer.h"
#include "platform/MessageLog.h"

QelWindow::QelWindow(int32_t width, int32_t height) {
    SDL_SetHint("SDL_BORDERLESS_RESIZABLE_STYLE", "1");
    SDL_SetHint("SDL_BORDERLESS_WINDOWED_STYLE", "1");
    window =
        SDL_CreateWindow("Quelvarine Studio", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                         SDL_WINDOW_OPENGL | SDL_WINDOW_BORDERLESS | SDL_WINDOW_RESIZABLE |
                             SDL_WINDOW_MAXIMIZED | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) {
        QEL_LOG(LOG_ERROR, u"Could not create the editor window: %s", Utf8CStringToWxString(SDL_GetError()));
        return;
    }
    windowId = SDL_GetWindowID(window);
    SDL_StartTextInput();
    root = std::make_unique<BaseContainer>();
    int32_t w = width, h = height;
    SDL_GetWindowSize(window, &w, &h);
    root->SetSize(w, h);
}

QelWindow::~QelWindow() {
    root.reset();
    if (window) SDL_DestroyWindow(window);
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

void QelWindow::Close() {
    EditorWindowList::Remove(this);
}
