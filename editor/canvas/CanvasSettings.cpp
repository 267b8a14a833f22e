// Typed reads of the editor settings store with fallbacks.
#include "editor/canvas/CanvasSettings.h"

#include "editor/objects/EditorSettings.h"
#include "platform/TIniFile.h"

bool ReadCanvasBool(const char16_t* key, bool fallback) {
    bool value = fallback;
    if (TIniFile* settings = GetEditorSettings(); !settings || !settings->ReadBool(key, value))
        return fallback;
    return value;
}

int32_t ReadCanvasInt(const char16_t* key, int32_t fallback) {
    int32_t value = fallback;
    if (TIniFile* settings = GetEditorSettings(); !settings || !settings->ReadInt(key, value))
        return fallback;
    return value;
}

uint32_t ReadCanvasColor(const char16_t* key, uint32_t fallback) {
    TIniFile* settings = GetEditorSettings();
    wxString text;
    if (!settings || !settings->Read(key, text) || text.length() != 6) return fallback;
    uint32_t rgb = 0;
    for (char16_t c : text) {
        uint32_t digit = 0;
        if (c >= u'0' && c <= u'9')
            digit = uint32_t(c - u'0');
        else if (c >= u'a' && c <= u'f')
            digit = uint32_t(c - u'a' + 10);
        else if (c >= u'A' && c <= u'F')
            digit = uint32_t(c - u'A' + 10);
        else
            return fallback;
        rgb = rgb << 4 | digit;
    }
    return (rgb >> 16 & 0xFF) | (rgb & 0xFF00) | (rgb & 0xFF) << 16;
}
