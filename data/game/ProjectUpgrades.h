// ProjectUpgrades: the upgrade steps that bring the data of an older project file to the
// current version. Each step runs when the file's version lies in [from, below); the lists
// are walked in ascending order, so every step sees the data as the earlier ones left it.
#pragma once

#include <cstdint>
#include <functional>
#include <span>

class TQelObjRef;
class TQuelvarine;

struct UpgradeStep {
    int32_t from;
    int32_t below;
    void (*apply)(TQuelvarine& game, int32_t fileVersion);
};

void RunUpgradeSteps(std::span<const UpgradeStep> steps, TQuelvarine& game, int32_t fileVersion);

// Thresholds 100 to 124.
std::span<const UpgradeStep> GetUpgradeSteps99To124();
// Thresholds 127 to 173, with the step for the versions 151 to 153.
std::span<const UpgradeStep> GetUpgradeSteps125To173();
// Thresholds 180 to 207.
std::span<const UpgradeStep> GetUpgradeSteps180To207();
// Threshold 209.
std::span<const UpgradeStep> GetUpgradeStepsTo209();

// The link is set and points at an object.
bool IsLinkedObject(const TQelObjRef& object);

// Visits the objects of a table in stored order.
void ForEachObject(TQuelvarine& game, int32_t tableId, const std::function<void(const TQelObjRef&)>& visit);
