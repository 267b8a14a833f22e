// TPlayerActionScene: the light-map, snoop and button parts acting on the running game: the
// shown scene's light-map transition and snoop fade, and the runtime button's selection.
// Installed for its lifetime.
#pragma once

#include "runtime/actionparts/TActionScene.h"

class TPlayerScenes;

class TPlayerActionScene final : public TActionScene {
public:
    explicit TPlayerActionScene(TPlayerScenes& scenes);
    ~TPlayerActionScene();
    TPlayerActionScene(const TPlayerActionScene&) = delete;
    TPlayerActionScene& operator=(const TPlayerActionScene&) = delete;

    void StartLightmapTransition(int32_t ms) override;
    void SetSnoop(bool on, int32_t ms) override;
    void UpdateSnoop(int32_t ms) override;
    void SetButtonSelected(uint32_t entity, bool selected) override;

private:
    TPlayerScenes& scenes;
};
