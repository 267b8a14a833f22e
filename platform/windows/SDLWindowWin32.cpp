// SDL3's window properties over a Win32 handle.
#include "platform/windows/SDLWindowWin32.h"

#include <cstring>

SDL_PropertiesID SDL_GetWindowProperties(SDL_Window* window) {
    // The window pointer doubles as its property set, so no separate object has to be freed; a
    // null window gives a null set, which the lookup below answers with the default.
    return window;
}

void* SDL_GetPointerProperty(SDL_PropertiesID properties, const char* name, void* defaultValue) {
    if (!properties || !properties->hwnd || std::strcmp(name, SDL_PROP_WINDOW_WIN32_HWND_POINTER) != 0)
        return defaultValue;
    return properties->hwnd;
}

bool SDL_GetWindowSize(SDL_Window* window, int* width, int* height) {
    RECT client{};
    // The tests run left to right, so GetClientRect is asked only about a real handle; on failure
    // both sizes come out as 0.
    const bool known = window && window->hwnd && GetClientRect(window->hwnd, &client);
    if (width) *width = known ? int(client.right - client.left) : 0;
    if (height) *height = known ? int(client.bottom - client.top) : 0;
    return known;
}

SDL_WindowFlags SDL_GetWindowFlags(SDL_Window* window) {
    return window && window->fullscreen ? SDL_WINDOW_FULLSCREEN : 0;
}
