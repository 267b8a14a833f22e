// ScenePicking: which entity of a scene lies under a point, and screen points as scene points.
#pragma once

#include <cstdint>
#include <vector>

#include "data/model/TQelObjRef.h"
#include "platform/wxPoint.h"

// What counts when picking: interaction areas, characters picked by their animation frame,
// and one entity that never counts (-1: none).
struct TPickFilter {
    bool areas = true;
    bool characters = true;
    int32_t excluded = -1;
};

// The topmost (highest z order) active, interactable child of the scene entity under the
// scene point, or -1; on equal z orders the one drawn first wins.
int32_t GetEntityAt(uint32_t sceneEntity, float x, float y, const TPickFilter& filter);

// Whether the point, taken into the entity's space, lies in its interaction area.
bool HitsInteractionArea(uint32_t entity, float x, float y);

// The screen point through the scene's inverse transform, truncated toward zero.
wxPoint ToScenePoint(uint32_t sceneEntity, int32_t x, int32_t y);

// The data objects of the scene's active children that can be interacted with, in the
// registry's order.
std::vector<TQelObjRef> GetInteractiveObjects(uint32_t sceneEntity);
