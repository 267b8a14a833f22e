// The system cursors of the cursor ids, made on first use and kept for the process.
#include <SDL2/SDL_mouse.h>

#include <array>

#include "gui/core/Component.h"

void SetSystemCursor(uint32_t id) {
    static constexpr SDL_SystemCursor kCursors[] = {
        SDL_SYSTEM_CURSOR_ARROW,    SDL_SYSTEM_CURSOR_ARROW,     SDL_SYSTEM_CURSOR_IBEAM,
        SDL_SYSTEM_CURSOR_WAIT,     SDL_SYSTEM_CURSOR_CROSSHAIR, SDL_SYSTEM_CURSOR_WAITARROW,
        SDL_SYSTEM_CURSOR_SIZENWSE, SDL_SYSTEM_CURSOR_SIZENESW,  SDL_SYSTEM_CURSOR_SIZEWE,
        SDL_SYSTEM_CURSOR_SIZENS,   SDL_SYSTEM_CURSOR_SIZEALL,   SDL_SYSTEM_CURSOR_NO,
        SDL_SYSTEM_CURSOR_HAND,
    };
    // An empty slot means not made yet or failed, so a failed creation is tried again at the next
    // call.
    static std::array<SDL_Cursor*, std::size(kCursors)> made{};
    // The table has 13 entries, so ids 0 to 12 name a cursor, with both 0 and 1 the arrow; an id
    // of 13 or more leaves the current cursor as it is.
    if (id >= made.size()) return;
    if (!made[id]) made[id] = SDL_CreateSystemCursor(kCursors[id]);
    if (made[id]) SDL_SetCursor(made[id]);
}

void SetSystemCursorShown(bool shown) {
    SDL_ShowCursor(shown ? 1 : 0);
}
