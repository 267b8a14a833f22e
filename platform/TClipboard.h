// Text access to the system clipboard through SDL. Opening never fails and only text is
// supported; the open/close calls keep callers in the shape of a classic clipboard.
#pragma once

#include "platform/wxString.h"

class TClipboard {
public:
    // The one process-wide clipboard.
    static TClipboard& Get();

    bool Open() { return true; }
    bool IsSupported(int /*format*/) const { return true; }
    void Clear() {}
    bool SetText(const wxString& text);
    // out is empty when the clipboard holds no text.
    bool GetText(wxString& out);
    void Close() {}
};
