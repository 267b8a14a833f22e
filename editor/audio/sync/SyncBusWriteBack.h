// Stores a sync container's edited clips and markers into its bus object: the settings text
// that the sound engine writes for the runtime, and the objects that text refers to, as one
// undoable step.
#pragma once

#include "data/model/TQelObjRef.h"

namespace soundengine {
class SyncBus;
}

void WriteSyncBusSettings(const TQelObjRef& object, const soundengine::SyncBus& bus);
