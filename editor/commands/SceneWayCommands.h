// SceneWayCommands: the add function of a scene's way-system tree.
#pragma once

#include <cstdint>

#include "data/model/TQelObjRef.h"

// An action area (child table 32), else a way system; the scene's first way system becomes
// its current one in the same undo step.
void AddSceneWayItem(const TQelObjRef& scene, int32_t childTable);
