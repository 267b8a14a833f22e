// TTextServices: what running texts need of the game control and the scripts: the cursor, the
// screen and game area, the fonts and sound, and calls of the scripts' text hooks and handlers.
// The game control installs one; without it texts place and draw themselves and call nothing.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/model/TQelObjRef.h"
#include "platform/TRect.h"
#include "platform/wxString.h"

class TFontManager;
class TSignalSlot;

class TTextServices {
public:
    virtual ~TTextServices() = default;
    static TTextServices* Get();
    static void Install(TTextServices* services);

    virtual wxPoint GetCursorPosition() = 0;
    virtual TRect GetScreenArea() = 0;
    virtual TRect GetGameArea() = 0; // the visible part of the game
    virtual TFontManager* GetFontManager() = 0;
    virtual TSignalSlot* GetSoundSystem() = 0;

    // Each call names the script function and the hook name it runs under; false when the call
    // failed (a failed hook counts as not having acted).
    virtual bool CallTextEvent(const std::string& function, const char* hookName, const TQelObjRef& state) = 0;
    virtual bool CallPositionHook(const std::string& function, const TQelObjRef& state, bool& placed) = 0;
    virtual bool CallTextHook(const std::string& function, const TQelObjRef& state, wxString& text) = 0;
    virtual bool CallRenderHook(const std::string& function, const TQelObjRef& state,
                                const std::vector<wxString>& lines, const std::vector<int32_t>& widths,
                                const wxPoint& position, int32_t alignment, uint32_t colour, bool& drew) = 0;
    virtual bool CallHoverHandler(const std::string& function, const TRect& area, const wxString& text,
                                  bool entered) = 0;
    virtual bool CallClickHandler(const std::string& function, const TRect& area, const wxString& text) = 0;
};
