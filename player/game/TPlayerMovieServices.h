// TPlayerMovieServices: the movie services of the running game, installed while it runs:
// players for scene objects and scripts drawn in the game's frame, the game control's videos
// switch, and the finish callbacks. Lua callbacks are registry references called under the
// script error handler; Orvex callbacks are script function objects (set through Movie.Callback)
// called under the script guard and released by one reference.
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
