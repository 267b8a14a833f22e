// The sound system's event markers as engine events.
#include "player/game/TAudioEventBridge.h"

#include "audio/bus/AudioEventListeners.h"
#include "runtime/control/TGameControl.h"

TAudioEventBridge::TAudioEventBridge(TGameControl& control) {
    // The audio thread calls this; the game control only queues, under its queue's lock.
    token = soundengine::AudioEventListeners::Add([&control](const TQelObjRef& linked) {
        const TObjectId& id = linked.GetId();
        control.AudioEventListener(id.table, id.id);
    });
}

TAudioEventBridge::~TAudioEventBridge() {
    // Removal waits for a callback in progress, so none runs on a game control that is gone.
    soundengine::AudioEventListeners::Remove(token);
}
