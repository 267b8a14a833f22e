// TClipboard over SDL's clipboard text.
#include "platform/TClipboard.h"

#include <SDL2/SDL_clipboard.h>
#include <SDL2/SDL_stdinc.h>

TClipboard& TClipboard::Get() {
    static TClipboard clipboard;
    return clipboard;
}

bool TClipboard::SetText(const wxString& text) {
    // The caller reports a clipboard that did not take the text.
    return SDL_SetClipboardText(text.ToUtf8().c_str()) == 0;
}

bool TClipboard::GetText(wxString& out) {
    out.clear();
    if (char* text = SDL_GetClipboardText()) {
        out = Utf8CStringToWxString(text);
        SDL_free(text);
    }
    return true;
}
