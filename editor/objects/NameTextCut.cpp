/*
 * Shortens a text to fit a limit: at 10 it keeps 7 units plus the dots, while a limit below 3 has
 * no room for them and leaves the text whole.
 */
#include "editor/objects/NameTextCut.h"

wxString CutNameText(const wxString& text, size_t limit) {
    if (text.size() <= limit || limit < 3) return text;
    size_t keep = limit - 3;
    if (keep > 0 && text[keep - 1] >= 0xD800 && text[keep - 1] <= 0xDBFF) --keep;
    return text.Substring(0, int(keep)) + u"...";
}
