// TPlayerScriptSystemHost: scripts number the two fullscreen modes the other way round when
// they read (1 desktop, 2 a mode of its own) than the renderer does; writes pass as they are.
#include "player/game/TPlayerScriptSystemHost.h"

#include "graphics/render/GraphicsInterface.h"
#include "graphics/render/WindowMode.h"
#include "player/input/TFocusPause.h"
#include "player/startup/PlayerWindow.h"

TPlayerScriptSystemHost::TPlayerScriptSystemHost(GraphicsInterface* renderer) : renderer(renderer) {
    SetScriptSystemHost(this);
}

TPlayerScriptSystemHost::~TPlayerScriptSystemHost() {
    if (GetScriptSystemHost() == this) SetScriptSystemHost(nullptr);
}

int32_t TPlayerScriptSystemHost::GetWindowMode() {
    if (!renderer) return 0;
    switch (renderer->GetWindowMode()) {
    case WINDOW_MODE_DESKTOP:
        return 1;
    case WINDOW_MODE_EXCLUSIVE:
        return 2;
    default:
        return 0;
    }
}

// Other values do nothing.
void TPlayerScriptSystemHost::SetWindowMode(int32_t mode) {
    if (renderer && mode >= WINDOW_MODE_WINDOWED && mode <= WINDOW_MODE_DESKTOP)
        renderer->SetWindowMode(mode, -1, -1);
}

void TPlayerScriptSystemHost::SetPauseOnFocusLost(bool on) {
    pauseOnFocusLost = on;
}

TRect TPlayerScriptSystemHost::GetDisplayRectangle() {
    return DisplayRectangle;
}
