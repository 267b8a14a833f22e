// Reading an owner's component list when its entity is built: transforms, texts, particle
// systems, shaders and script behaviours. Bodies, movies and tiled maps are read by their
// own code.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "data/model/TQelObjRef.h"

class TShader;

// The owner's side: its data object, entity, and what the components leave with it.
struct TComponentOwner {
    TQelObjRef object;
    uint32_t entity;
    std::unique_ptr<TShader>& shader; // the first shader component's program
    std::vector<void*>& behaviours;   // one script reference each
};

void ReadComponents(TComponentOwner& owner, int32_t listField);
