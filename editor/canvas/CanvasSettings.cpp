// Typed reads of the editor settings store with fallbacks.
#include "editor/canvas/CanvasSettings.h"

#include "editor/objects/EditorSettings.h"
#include "files/SmallCodecs.h"
#include "platform/SystemServices.h"
#include "platform/TColor.h"
#include "platform/TIniFile.h"

bool ReadCanvasBool(const char16_t* key, bool fallback) {
    bool value = fallback;
    // A failed read returns fallback itself, so whatever the read left in value doesn't matter.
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
    TColor colour;
    if (!settings || !settings->Read(key, text) || !ParseHexColour(text, colour)) return fallback;
    // Red goes to the low byte: "FF8000" becomes 0x000080FF.
    return colour.red | colour.green << 8 | uint32_t(colour.blue) << 16;
}

float HoverAlpha(uint64_t since) {
    const int32_t delay = ReadCanvasInt(u"General/ShowSelectionDelay", 0);
    const uint64_t elapsed = GetTicks() - since;
    // A delay of zero, the default, or below shows the frame at once and never reaches the
    // division. With a delay of 400, 100 ms elapsed gives 0.25. A since later than now wraps to a
    // huge elapsed time and gives 1.
    if (delay <= 0 || uint64_t(delay) <= elapsed) return 1.0f;
    return float(elapsed) / float(delay);
}
