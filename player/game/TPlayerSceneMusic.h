// TPlayerSceneMusic: what a scene asks of the sound system when it comes to be shown: its audio
// buses, and its background music unless it continues the music that plays. The sound system
// keeps a music that is already playing.
#pragma once

#include "data/model/TQelObjRef.h"

class TPlayerSceneMusic {
public:
    // The scene shown now; nothing happens while it stays the same.
    void Follow(const TQelObjRef& scene);

private:
    TQelObjRef shown;
};
