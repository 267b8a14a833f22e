// AudioBusPageState: what the audio mixer's handlers share: the bus shown, the runtime object
// built from it (owned here; replaced on every selection after the previews stopped), the
// page's refresh, write-back and play functions, the flag that marks the page's own writes
// and the link that watches the bus for changes made elsewhere.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "audio/bus/AudioBus.h"
#include "audio/bus/AudioMixer.h"
#include "data/model/TQelObjRef.h"
#include "editor/objects/TCallbackLink.h"

struct AudioBusPageState {
    TQelObjRef selectedBus;
    // The selected bus when it is a container kind (every kind but mixer buses and effects).
    TQelObjRef currentContainer;
    std::unique_ptr<soundengine::AudioBus> containerRuntime;
    std::unique_ptr<soundengine::AudioMixer> mixerRuntime;
    // Whether the page has said that no sound device plays its previews.
    bool toldNoSoundDevice = false;
    std::function<void()> refresh;
    // The int is the value of the control that changed; not used.
    std::function<void(int32_t)> writeBack;
    // The start position in milliseconds, 0 from the beginning.
    std::function<void(int32_t)> play;
    uint8_t writing = 0;
    std::unique_ptr<TCallbackLink> busWatch;
};
