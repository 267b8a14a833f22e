// TPlayerScriptSystemHost: the system table's window mode and focus-loss switch over the
// player's renderer and focus pause; installed for as long as it lives.
#pragma once

#include "player/script/TScriptSystemHost.h"

class GraphicsInterface;

class TPlayerScriptSystemHost final : public TScriptSystemHost {
public:
    // Renderer null: no window, windowed always.
    explicit TPlayerScriptSystemHost(GraphicsInterface* renderer);
    ~TPlayerScriptSystemHost();
    TPlayerScriptSystemHost(const TPlayerScriptSystemHost&) = delete;
    TPlayerScriptSystemHost& operator=(const TPlayerScriptSystemHost&) = delete;

    int32_t GetWindowMode() override;
    void SetWindowMode(int32_t mode) override;
    void SetPauseOnFocusLost(bool on) override;
    TRect GetDisplayRectangle() override;

private:
    GraphicsInterface* renderer;
};
