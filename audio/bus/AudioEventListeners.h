// AudioEventListeners: callbacks told when a sync bus passes an event marker. The game
// control installs one that posts an "AudioEvent"; they run on the rendering thread.
#pragma once

#include <functional>

#include "data/model/TQelObjRef.h"

namespace soundengine {

class AudioEventListeners {
public:
    using Callback = std::function<void(const TQelObjRef& linked)>;
    // Returns a token for Remove.
    static int Add(Callback callback);
    static void Remove(int token);
    static void Notify(const TQelObjRef& linked);
};

} // namespace soundengine
