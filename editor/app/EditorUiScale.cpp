// The editor's UI scale.
#include "editor/app/EditorUiScale.h"

#include <SDL2/SDL_video.h>

#include <algorithm>

#include "platform/TIniFile.h"

float ChooseUiScale(float displayScale, const TIniFile* settings) {
    float scale = std::max(displayScale, 1.0f);
    if (scale > 1.0f && scale < 1.25f) scale = 1.0f;
    double stored = 0;
    // The stored value comes after the rounding and is taken as it is: a display scale of 1.2
    // becomes 1.0, but a stored 1.2 stays 1.2.
    if (settings && settings->ReadFloat(u"General/DPI", stored) && stored >= 1.0) scale = float(stored);
    return scale;
}

float DisplayScale(int displayIndex) {
    float dpi = 0;
    if (SDL_GetDisplayDPI(displayIndex, nullptr, &dpi, nullptr) != 0 || dpi <= 0) return 1.0f;
    // Horizontal DPI: 144 gives 1.5.
    return dpi / 96.0f;
}
