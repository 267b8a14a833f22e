// ProjectUpgrades: the walk over upgrade steps and the object visit and link test they share.
#include "data/game/ProjectUpgrades.h"

#include <vector>

#include "data/model/TQelObjRef.h"
#include "data/model/TQuelvarine.h"

void RunUpgradeSteps(std::span<const UpgradeStep> steps, TQuelvarine& game, int32_t fileVersion) {
    for (const UpgradeStep& step : steps)
        if (fileVersion >= step.from && fileVersion < step.below) step.apply(game, fileVersion);
}

void ForEachObject(TQuelvarine& game, int32_t tableId, const std::function<void(const TQelObjRef&)>& visit) {
    std::vector<TQelObjRef> objects;
    game.GetObjects(tableId, objects, false);
    for (const TQelObjRef& object : objects)
        visit(object);
}

bool IsLinkedObject(const TQelObjRef& object) {
    return object.IsSet() && !object.IsEmpty();
}
