// TPlayerSceneMusic: the background music of the shown scene. A scene that continues the music
// keeps what plays; any other starts its own music (looped, faded in), stopping the one before,
// unless that is the same and still plays.
#pragma once

#include "data/model/TQelObjRef.h"
#include "platform/wxString.h"

namespace soundengine {
class TSoundInterface;
}

class TPlayerSceneMusic {
public:
    static constexpr int32_t kFadeMs = 3000;

    explicit TPlayerSceneMusic(soundengine::TSoundInterface* sound) : sound(sound) {}

    // The scene shown now; nothing happens while it stays the same.
    void Follow(const TQelObjRef& scene);
    const wxString& GetPlaying() const { return playing; }

private:
    soundengine::TSoundInterface* sound;
    TQelObjRef shown;
    wxString playing;
};
