// AnimationPropertiesRows: which rows of the animation properties page are shown and enabled
// for an animation - by its kind (pictures, 3D model, skeleton), by whether it mirrors another
// animation, and by the list of its parent that holds it - and the write of its "endless"
// check box.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "data/model/TQelObjRef.h"

enum class AnimationPropertyRow {
    ModelFile, ModelName, ModelAnimIndex, ModelSpeed, Pause, Loops, Infinite, ReplayNormal, ReplayReverse,
    ReplayRandom, ReplayPendulum, RandomPause, IndividualPause, Move, Action, Mirror, MirrorCopied, Direction,
    EndDirection
};
constexpr size_t kAnimationPropertyRowCount = 19;

struct AnimationPropertiesRows {
    int32_t loops = -1; // -1 for an empty object
    bool infiniteChecked = false;
    std::array<bool, kAnimationPropertyRowCount> shown{};
    std::array<bool, kAnimationPropertyRowCount> enabled{};

    bool Shown(AnimationPropertyRow row) const { return shown[size_t(row)]; }
    bool Enabled(AnimationPropertyRow row) const { return enabled[size_t(row)]; }
};

// The kinds by the animation's parent: a skeleton when its outfit has model files or its scene
// object's model is a "json" skeleton file; a 3D model when its outfit has a model file.
bool IsSkeletalAnimation(const TQelObjRef& animation);
bool IsModelAnimation(const TQelObjRef& animation);

AnimationPropertiesRows GetAnimationPropertiesRows(const TQelObjRef& animation);
// The "endless" box: checked writes loops 0, unchecked loops 1; it can be toggled only for an
// animation that mirrors none.
bool CanToggleEndlessLoops(const TQelObjRef& animation);
void WriteEndlessLoops(const TQelObjRef& animation, bool endless);
