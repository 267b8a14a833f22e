// TInteraction: one interaction of a kind with an entity, as the game state stood when it
// happened; TInteractionResult: what matching the target's actions found.
#pragma once

#include <cstdint>

#include "data/model/TQelObjRef.h"

struct TInteraction {
    TQelObjRef usedItem;
    bool itemPicked = false; // the used item is dragged with the cursor
    int32_t kind = 0;        // kInteractLeftClick ... kInteractWheelDown
    TQelObjRef command;
    TQelObjRef character; // the current character when it is on the current scene, else empty
};

struct TInteractionResult {
    int32_t executionType = 0;
    bool executed = false;
    bool walkNeeded = false;
    bool atTarget = false;
    bool commentable = false;
    bool pickedList = false;
    bool anyFixture = false;
    bool sendCharacter = false;
    bool immediate = false;
};

// Execution types that run without walking to the target first.
bool IsImmediateExecutionType(int32_t type);
