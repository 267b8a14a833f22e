// TScriptSystemHost: what the system table's properties need of the player's window and
// input, which live above the script layer; the player installs it while its window exists.
#pragma once

#include <cstdint>

#include "platform/TRect.h"

class TScriptSystemHost {
public:
    // 0 windowed, 1 desktop fullscreen, 2 fullscreen in a mode of its own.
    virtual int32_t GetWindowMode() = 0;
    // Written the other way round: 1 a display mode of its own, 2 desktop fullscreen.
    virtual void SetWindowMode(int32_t mode) = 0;
    virtual void SetPauseOnFocusLost(bool on) = 0;
    // The part of the window that shows the game picture.
    virtual TRect GetDisplayRectangle() = 0;

protected:
    ~TScriptSystemHost() = default;
};

// Null uninstalls; the caller keeps ownership.
void SetScriptSystemHost(TScriptSystemHost* host);
TScriptSystemHost* GetScriptSystemHost();
