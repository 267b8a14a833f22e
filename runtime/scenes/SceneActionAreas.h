// SceneActionAreas: the action-area records of every scene, built once when the game is
// loaded and freed with it, so that walking characters test areas without reading polygons.
#pragma once

#include <memory>
#include <vector>

#include "data/model/TQelObjRef.h"
#include "runtime/control/TSceneActionArea.h"

class TQuelvarine;

using TSceneActionAreaList = std::vector<std::unique_ptr<TSceneActionArea>>;

// Replaces the records with those of the project's scenes, in each scene's area order.
void BuildSceneActionAreas(const TQuelvarine& project);
// The records of the scene; null for a scene without areas or before the build.
const TSceneActionAreaList* GetSceneActionAreas(const TQelObjRef& scene);
void FreeSceneActionAreas();
