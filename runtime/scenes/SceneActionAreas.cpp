// SceneActionAreas: one list of records per scene object id.
#include "runtime/scenes/SceneActionAreas.h"

#include <unordered_map>

#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/model/TQuelvarine.h"

namespace {

// Keeps the records in one process-wide map, keyed by the scene's numeric object id. The records
// belong to the map, so a list obtained from GetSceneActionAreas is valid only until the next
// build or free.
std::unordered_map<int32_t, TSceneActionAreaList>& Lists() {
    static std::unordered_map<int32_t, TSceneActionAreaList> lists;
    return lists;
}

} // namespace

void BuildSceneActionAreas(const TQuelvarine& project) {
    FreeSceneActionAreas();
    std::vector<TQelObjRef> scenes;
    project.GetObjects(TableId::Scenes, scenes, false);
    for (const TQelObjRef& scene : scenes) {
        std::vector<TQelObjRef> areas;
        scene.GetLinks(XmlId::SceneActionAreas, 0, areas);
        // The map entry is made by the first area, which is why a scene without areas is not found
        // later.
        for (const TQelObjRef& area : areas)
            Lists()[scene.GetId().id].push_back(std::make_unique<TSceneActionArea>(area));
    }
}

const TSceneActionAreaList* GetSceneActionAreas(const TQelObjRef& scene) {
    const auto found = Lists().find(scene.GetId().id);
    return found == Lists().end() ? nullptr : &found->second;
}

void FreeSceneActionAreas() { Lists().clear(); }
