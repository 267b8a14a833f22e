// TPlayerMovieServices: the movie services of the running game, installed while it runs:
// players for scene objects and scripts drawn in the game's frame, the game control's videos
// switch, and the finish callbacks. Lua callbacks are registry references called under the
// script error handler; Orvex callbacks come only from Orvex scripts, whose runtime hands
// out none yet.
#pragma once

#include "runtime/objects/TMoviePlayer.h"

class GraphicsInterface;
class TGameControl;

namespace soundengine {
class TSoundBase;
}

class TPlayerMovieServices final : public TMovieServices {
public:
    TPlayerMovieServices(TGameControl& control, GraphicsInterface* renderer, soundengine::TSoundBase* sound)
        : control(control), renderer(renderer), sound(sound) {}

    std::unique_ptr<TMoviePlayer> CreateMoviePlayer() override;
    bool AreVideosEnabled() override;
    void CallScriptCallback(void* callback) override;
    void CallLuaReference(int32_t reference) override;
    void ReleaseScriptCallback(void* callback) override;
    void ReleaseLuaReference(int32_t reference) override;

private:
    TGameControl& control;
    GraphicsInterface* renderer;
    soundengine::TSoundBase* sound;
};
