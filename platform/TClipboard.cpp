// TClipboard over SDL's clipboard text.
#include "platform/TClipboard.h"

#include <SDL2/SDL_clipboard.h>
#include <SDL2/SDL_stdinc.h>

TClipboard& TClipboard::Get() {
    static TClipboard clipboard;
    return clipboard;
}

bool TClipboard::SetText(const wxString& text) {
    SDL_SetClipboardText(text.ToUtf8().c_str());
    return true;
}

bool TClipboard::GetText(wxString& out) {
    out.clear();
    if (char* text = SDL_GetClipboardText()) {
        out = Utf8CStringToWxString(text);
        SDL_free(text);
    }
    return true;
}
