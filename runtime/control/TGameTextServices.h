// TGameTextServices: the running texts' services in a running game: the game control's cursor,
// screen and scrolled game area, its font manager and sound, and the scripts' text hooks and
// handlers called by name in the engine's Lua state.
#pragma once

#include "runtime/texts/TTextServices.h"

class TGameControl;
class TSignalSlot;

class TGameTextServices final : public TTextServices {
public:
    explicit TGameTextServices(TGameControl& control) : control(control) {}

    // The speech of texts goes to this sound system (not owned; null: no speech).
    void SetSoundSystem(TSignalSlot* sound) { soundSystem = sound; }

    wxPoint GetCursorPosition() override;
    TRect GetScreenArea() override;
    TRect GetGameArea() override;
    TFontManager* GetFontManager() override;
    TSignalSlot* GetSoundSystem() override { return soundSystem; }

    bool CallTextEvent(const std::string& function, const char* hookName, const TQelObjRef& state) override;
    bool CallPositionHook(const std::string& function, const TQelObjRef& state, bool& placed) override;
    bool CallTextHook(const std::string& function, const TQelObjRef& state, wxString& text) override;
    bool CallRenderHook(const std::string& function, const TQelObjRef& state,
                        const std::vector<wxString>& lines, const std::vector<int32_t>& widths,
                        const wxPoint& position, int32_t alignment, uint32_t colour, bool& drew) override;
    bool CallHoverHandler(const std::string& function, const TRect& area, const wxString& text,
                          bool entered) override;
    bool CallClickHandler(const std::string& function, const TRect& area, const wxString& text) override;

private:
    TGameControl& control;
    TSignalSlot* soundSystem = nullptr;
};
