// GraphicsToolMemory: what every graphics tool of the editor shares: the look of each shown
// object (opacity, element flags, selected element) kept across re-creations of its item,
// and the assumed truths and integers of the conditions and values that shown objects depend
// on. Both belong to the open project: they are emptied when another project is opened or
// the project is closed (the editor announces that as a new game).
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "data/model/TQelObjRef.h"
#include "files/TObjectId.h"

struct TGraphicsItemState {
    int32_t opacity = 100;
    std::vector<bool> spriteFlags;
    std::vector<bool> animationFlags;
    int32_t selectedSprite = -1;
    int32_t selectedAnimation = -1;
};

struct TVisibilityOverride {
    TQelObjRef object;
    bool truth = false;
    int32_t integer = 0;
    // Shown objects whose visibility depends on it, each once.
    std::vector<TQelObjRef> affected;
};

class GraphicsToolMemory {
public:
    // Keyed by the object's packed id.
    static std::unordered_map<uint32_t, TGraphicsItemState>& ItemStates();
    static TGraphicsItemState* FindItemState(const TObjectId& id);
    static TGraphicsItemState& ItemState(const TObjectId& id);
    static TVisibilityOverride* FindOverride(const TObjectId& id);
    static TVisibilityOverride& AddOverride(const TObjectId& id);
    static void RemoveOverride(const TObjectId& id);
    static std::unordered_map<uint64_t, TVisibilityOverride>& Overrides();
    static void Clear();
};
