/*
 * Resolves an object handle to a running animation by the table its id belongs to. A character is
 * first exchanged for the state object of its current run, and that object is then looked up like
 * any active animation. Idle characters, unset handles and objects of other tables end in null.
 */
#include "player/script/ScriptAnimationRuns.h"

#include <memory>

#include "data/game/GameTableIds.h"
#include "runtime/characters/TGCharacter.h"
#include "runtime/objects/RunningAnimations.h"

namespace {

bool IsOfTable(const TQelObjRef& object, int32_t table) {
    return object.IsSet() && object.GetId().table == table;
}

} // namespace

TQelObjRef CurrentAnimationObject(const TQelObjRef& object) {
    if (!IsOfTable(object, TableId::Characters)) return object;
    TGCharacter* character = TGCharacter::Find(object);
    TGAnimation* current = character ? character->GetCurrentAnimation() : nullptr;
    // The state is read only once the run is confirmed as running; otherwise the character gives
    // an empty handle, not itself.
    return current && IsAnimationRunning(current) ? current->state : TQelObjRef();
}

TGAnimation* RunOfActiveAnimation(const TQelObjRef& active) {
    if (!IsOfTable(active, TableId::ActiveAnimations)) return nullptr;
    // Runs marked removed can still be in the list and are passed over. The list owns the runs, so
    // the returned pointer is borrowed.
    for (const std::unique_ptr<TGAnimation>& run : GetRunningAnimations())
        if (!run->removed && run->state == active) return run.get();
    return nullptr;
}

TGAnimation* RunOfAnimationObject(const TQelObjRef& object) {
    const TQelObjRef named = CurrentAnimationObject(object);
    if (IsOfTable(named, TableId::ActiveAnimations)) return RunOfActiveAnimation(named);
    if (IsOfTable(named, TableId::Animations)) return FindRunningAnimation(named);
    return nullptr;
}

AnimationPicture* CurrentPictureOfObject(const TQelObjRef& object) {
    TGAnimation* run = RunOfAnimationObject(object);
    return run ? run->GetCurrentPicture() : nullptr;
}
