// TGCharacter: choosing and switching the state animation, starting and stopping character
// animations, random idle animations and turning.
#include <algorithm>
#include <cmath>
#include <tuple>

#include "data/game/GameXmlIds.h"
#include "data/game/TAnimationRef.h"
#include "data/model/TQuelvarineObject.h"
#include "platform/NumberConversion.h"
#include "platform/ProjectRandom.h"
#include "runtime/characters/CharacterDirections.h"
#include "runtime/characters/TCharacterServices.h"
#include "runtime/characters/TGCharacter.h"
#include "runtime/entities/TEntityRegistry.h"
#include "runtime/objects/RenderComponents.h"
#include "runtime/objects/RunningAnimations.h"
#include "runtime/pathfinding/WayGeometry.h"

namespace {

constexpr int32_t kAnimationsNotify = TQuelvarineObject::kNotifyIfDifferent;
constexpr int32_t kAnimationsQuiet = TQuelvarineObject::kQuietIfDifferent;
// Both ends of a turn animation must lie closer than this to the old and the new direction.
constexpr int32_t kTurnMatchDegrees = 30;
// An eased model turn counts as finished once it is this close to its goal.
constexpr int32_t kTurnEndDegrees = 5;
constexpr double kPi = 3.14159265358979323846;

} // namespace

// The hook has the first say, and -1 from it means no choice. The direction list must match the
// animation list the caller indexes; the result can lie outside that list, so callers check the
// range.
int32_t TGCharacter::ChooseDirectionAnimation(int32_t direction, int32_t animationKind) {
    if (animationKind == 0) animationKind = data.GetInt(XmlId::CharacterAnimState);
    if (TCharacterServices* services = TCharacterServices::Get()) {
        const int32_t chosen = services->CallAnimationIndexHook(data, animationKind, direction);
        if (chosen != -1) return chosen;
    }
    const std::vector<int32_t>& directions =
        animationKind == kTalk ? talkDirections : (animationKind == kStanding ? standingDirections : walkDirections);
    return ChooseDirectionIndex(directions, direction, data.GetInt(XmlId::CharacterAnimIndex));
}

// Brings the shown animation in line with state and direction. previousState and lastDirection
// record what was last handled, so a call without a change goes straight to lip sync and placing.
void TGCharacter::UpdateAnimationState() {
    if (!OnCurrentScene()) return;
    for (bool again = true; again;) {
        again = false;
        const int32_t direction = data.GetInt(XmlId::CharacterDirection);
        // An action animation plays on through a change of direction. Direct walking is handled on
        // each call, because the rule for its walk animation counts calls.
        const bool needed = state != previousState || !current || (direction != lastDirection && kind != kAction) ||
                            (state == kStateWalking && directWalking);
        if (!needed) break;
        data.SetInt(XmlId::CharacterState, state, kAnimationsQuiet);
        // The turn that held back an arrival is over. The flag is cleared after the call because
        // StopWalking keeps the destination links while it is set, and RunDeferredArrival reads
        // them.
        if (arrivalPending && previousState == kStatePlaying && state != kStatePlaying) {
            RunDeferredArrival();
            arrivalPending = false;
        }
        if (previousState == kStateTalking) {
            talkTimings.clear();
            talkSound = -1;
        }
        if (state == kStateStanding) {
            const int32_t index = ChooseDirectionAnimation(direction, kStanding);
            if (index >= 0 && index < int32_t(standingAnimations.size()))
                PlayCharacterAnimation(standingAnimations[index], kStanding, false, -1);
        } else if (state == kStateWalking) {
            // Time gathered before the walk would otherwise go into its first step and make the
            // character jump.
            if (previousState != kStateWalking) movementTime = 0;
            const int32_t index = ChooseDirectionAnimation(direction, kWalk);
            const bool valid = index >= 0 && index < int32_t(walkAnimations.size());
            // In direct walking the animation changes only when the same index comes up three
            // times running, which keeps a wavering stick from flickering between directions.
            // After index 2, the calls 3, 3, 3 switch on the third one. Without a current
            // animation it switches at once.
            if ((!directWalking || (index == lastWalkIndex && index == previousWalkIndex) || !current) && valid) {
                const bool same = current && current->GetAnimationObject() == walkAnimations[index];
                if (!same && !(current && current->HasBonesAnimation())) StopCharacterAnimation(0);
                PlayCharacterAnimation(walkAnimations[index], kWalk, false, -1);
                walkFrame = 0;
            }
            previousWalkIndex = lastWalkIndex;
            lastWalkIndex = index;
        } else if (state == kStateTalking) {
            movementTime = 0;
            const int32_t index = ChooseDirectionAnimation(direction, kTalk);
            if (index < 0 || index >= int32_t(talkAnimations.size())) {
                // Without a talk animation for this direction the character stands. Keeping
                // previousState at talking makes the next call see a change, clear the timings and
                // choose the standing animation.
                previousState = kStateTalking;
                state = kStateStanding;
                return;
            }
            PlayCharacterAnimation(talkAnimations[index], kTalk, false, -1);
        } else if (state == kStatePlaying && !current) {
            // The played animation has ended. A destination other than the position means a walk
            // was interrupted and goes on; otherwise the character stands.
            state = data.GetPoint(XmlId::CharacterDestination) == position ? kStateStanding : kStateWalking;
            // previousState stays at playing for the second pass, which is what lets a deferred
            // arrival run there.
            again = true;
            continue;
        }
        previousState = state;
        lastDirection = data.GetInt(XmlId::CharacterDirection);
    }
    UpdateLipSync();
    PlaceAnimation();
}

void TGCharacter::StartTalking(const std::vector<std::pair<float, int32_t>>& timings, int32_t soundId) {
    talkTimings = timings;
    talkSound = soundId;
    timingIndex = 0;
    state = kStateTalking;
    UpdateAnimationState();
}

// Talking gives way to standing, and the following update drops the timings and the sound.
void TGCharacter::FinishTalking() {
    // Only talking ends here: a line that ends while its speaker walks or plays an animation
    // leaves him at it.
    if (state != kStateTalking) return;
    state = kStateStanding;
    UpdateAnimationState();
}

// The talk animation shows the frame of the speech's current timing.
void TGCharacter::UpdateLipSync() {
    TCharacterServices* services = TCharacterServices::Get();
    if (talkTimings.empty() || talkSound == -1 || !services) return;
    // Moves on by at most one timing per call. The sound position is divided by 1000 to compare
    // with the timing, so a timing that begins at 1.5 is reached at position 1500. The last timing
    // stays until the speech ends.
    if (timingIndex + 1 < talkTimings.size() &&
        services->GetSoundPosition(talkSound) / 1000.0f >= talkTimings[timingIndex + 1].first)
        ++timingIndex;
    if (!current) return;
    // First and last frame get the same number, which holds the animation on one picture. A timing
    // value of 3 stores 4 in both.
    current->state.SetInt(XmlId::AnimationFirstFrame, talkTimings[timingIndex].second + 1, kAnimationsNotify);
    current->state.SetInt(XmlId::AnimationLastFrame, talkTimings[timingIndex].second + 1, kAnimationsNotify);
    current->StepFrame(false);
}

// Replaces the current animation and records its kind. Off the current scene nothing but an action
// is started. The result is null when nothing was started, so callers that depend on the animation
// check it.
TGAnimation* TGCharacter::PlayCharacterAnimation(const TQelObjRef& animationObject, int32_t newKind, bool reverse,
                                                 int32_t startFrame) {
    if (!OnCurrentScene() && newKind != kAction) return nullptr;
    // A walk or turn animation belongs to the walk and leaves its destination alone. Any other
    // kind ends the walk, so that it does not resume when the animation is over.
    if (state == kStateWalking && newKind != kWalk && newKind != kTurn) StopWalking();
    if (TGAnimation* old = current) {
        old->HideForOwner(int32_t(entity));
        // Hiding the old animation can make another one current; that one is kept and the
        // requested one is not started.
        if (current && current != old) return current;
        current = nullptr;
        RemoveRenderAnimation();
    }
    if (newKind == kAction) {
        // Equal states and an up-to-date direction keep UpdateAnimationState from seeing a change
        // and replacing the action animation.
        state = previousState = kStateStanding;
        lastDirection = data.GetInt(XmlId::CharacterDirection);
    }
    animationObject.SetPoint(XmlId::AnimationPosition, position, kAnimationsNotify);
    int32_t frame = -1;
    // With harmonizing on, a change from one walk animation to another carries on at the same
    // frame, so the legs do not start over. The kind survives StopCharacterAnimation(0), so this
    // also holds when the old walk was stopped just before.
    if (newKind == kWalk && kind == kWalk)
        frame = data.GetBool(XmlId::CharacterHarmonizeWalkAnimations) ? walkFrame : -1;
    else if (newKind == kTurn) frame = startFrame;
    TGAnimation* started =
        StartAnimation(animationObject, int32_t(entity), reverse, data.GetFloat(XmlId::CharacterSize), frame);
    if (started && current && current != started) {
        started->HideForOwner(int32_t(entity));
        started = nullptr;
    }
    if (OnCurrentScene() && started)
        started->SetPositionAndSize(position, data.GetFloat(XmlId::CharacterSize));
    // This leaves states such as talking. StopWalking does not change such a state; it sets the
    // destination to the position.
    if (state != kStateStanding && state != kStateWalking && state != kStatePlaying) StopWalking();
    kind = newKind;
    current = started;
    if (started) {
        data.SetInt(XmlId::CharacterAnimState, newKind, kAnimationsQuiet);
        GetEntityRegistry().EmplaceOrReplace<RAnimation>(entity, RAnimation{started});
    } else {
        RemoveRenderAnimation();
    }
    // Whatever the state has become by now, the next update takes it as already handled.
    if (newKind == kAction) previousState = state;
    return started;
}

// A stopKind of 0 stops the current animation and the queue behind a bones animation. Another
// value matters only for bones animations, where it picks the kind to stop; for the rest the
// current animation goes whatever its kind.
void TGCharacter::StopCharacterAnimation(int32_t stopKind) {
    idleTime = 0;
    if (current && current->HasBonesAnimation()) {
        if (stopKind != 0 && stopKind != kind) {
            // Another kind: only its queued animation goes; the current one plays on.
            const auto found = std::find_if(queued.begin(), queued.end(),
                                            [&](const auto& entry) { return entry.second == stopKind; });
            if (found != queued.end()) {
                TGAnimation* dropped = found->first;
                queued.erase(found);
                dropped->HideForOwner(int32_t(entity));
            }
            return;
        }
        if (stopKind == kind) {
            TGAnimation* stopped = current;
            // Cleared before hiding, so that OnAnimationStopped, if it is reached from there, no
            // longer takes this animation for the current one.
            current = nullptr;
            stopped->HideForOwner(int32_t(entity));
            if (!queued.empty()) {
                // The queued animation that has waited longest takes over together with its kind,
                // and the render component must point to it from now on.
                std::tie(current, kind) = queued.front();
                queued.erase(queued.begin());
                data.SetInt(XmlId::CharacterAnimState, kind, kAnimationsQuiet);
                GetEntityRegistry().EmplaceOrReplace<RAnimation>(entity, RAnimation{current});
                return;
            }
            RemoveRenderAnimation();
        } else {
            std::vector<std::pair<TGAnimation*, int32_t>> dropped;
            // OnAnimationStopped erases from queued, so the loop runs over a list of its own.
            dropped.swap(queued);
            for (const auto& entry : dropped) entry.first->HideForOwner(int32_t(entity));
        }
    }
    if (TGAnimation* stopped = current) {
        current = nullptr;
        stopped->HideForOwner(int32_t(entity));
        RemoveRenderAnimation();
    }
    data.SetInt(XmlId::CharacterAnimState, 0, kAnimationsQuiet);
}

// Removes the animations and their render components but leaves state, kind and the stored
// animation state as they are.
void TGCharacter::StopAllAnimations() {
    if (TGAnimation* stopped = current) {
        current = nullptr;
        stopped->HideForOwner(int32_t(entity));
    }
    std::vector<std::pair<TGAnimation*, int32_t>> dropped;
    dropped.swap(queued);
    for (const auto& entry : dropped) entry.first->HideForOwner(int32_t(entity));
    TEntityRegistry& registry = GetEntityRegistry();
    registry.Remove<RAnimation>(entity);
    registry.Remove<RAnimations>(entity);
}

void TGCharacter::PlaceAnimation() {
    if (current) current->SetPositionAndSize(position, data.GetFloat(XmlId::CharacterSize));
}

// Makes an animation the current one and hides the one before it. The kind is not touched here;
// PlayCharacterAnimation sets it.
void TGCharacter::OnAnimationStarted(TGAnimation* animation) {
    // The snoop animation is drawn by the snoop pass and leaves the character's own alone.
    if (animation && animation->animation == data.GetLink(XmlId::CharacterSnoopAnimation)) return;
    if (current && current != animation) {
        TGAnimation* stopped = current;
        current = nullptr;
        stopped->HideForOwner(int32_t(entity));
    }
    current = animation;
    GetEntityRegistry().EmplaceOrReplace<RAnimation>(entity, RAnimation{animation});
}

// A stopped snoop animation takes only its own component with it. When the current animation
// stops, current becomes null, and that makes UpdateAnimationState choose again.
void TGCharacter::OnAnimationStopped(TGAnimation* animation) {
    TEntityRegistry& registry = GetEntityRegistry();
    if (registry.Has<RSnoop>(entity) && registry.Get<RSnoop>(entity).animation == animation) {
        registry.Remove<RSnoop>(entity);
        return;
    }
    const auto isIt = [&](const auto& entry) { return entry.first == animation; };
    queued.erase(std::remove_if(queued.begin(), queued.end(), isIt), queued.end());
    if (animation != current) return;
    current = nullptr;
    idleTime = 0;
    data.SetInt(XmlId::CharacterAnimState, 0, kAnimationsNotify);
    RemoveRenderAnimation();
}

void TGCharacter::CheckRandomAnimation() {
    const int32_t animState = data.GetInt(XmlId::CharacterAnimState);
    if (animState == kRandom) return;
    TCharacterServices* services = TCharacterServices::Get();
    // Idle time counts only while the game is idle and the character shows no animation or a
    // standing one. Anything else starts the wait again.
    if (state == kStateWalking || (services && !services->IsIdle()) || (animState != 0 && animState != kStanding))
        idleTime = 0;
    if (idleTime <= randomDelay || data.GetBool(XmlId::CharacterRandomAnimationDisabled)) return;
    StartRandomAnimation();
    ResetRandomTimer();
}

void TGCharacter::StartRandomAnimation() {
    // An index outside the list gives -1, which leaves only the animations without a direction as
    // candidates.
    const int32_t standing = animationIndex >= 0 && animationIndex < int32_t(standingDirections.size())
                                 ? standingDirections[animationIndex]
                                 : -1;
    std::vector<TQelObjRef> all, candidates;
    outfit.GetLinks(XmlId::OutfitRandomAnimations, 0, all);
    for (const TQelObjRef& animation : all) {
        const int32_t direction = animation.GetInt(XmlId::AnimationDirection);
        if (direction == -1 || direction == standing) candidates.push_back(animation);
    }
    // Nothing fits this direction: start nothing and wait a full delay again.
    if (candidates.empty()) {
        ResetRandomTimer();
        return;
    }
    // Playing is set only after a successful start. UpdateAnimationState then leaves the animation
    // alone until it stops and returns the character to standing.
    if (PlayCharacterAnimation(candidates[ProjectRandom() % int32_t(candidates.size())], kRandom, false, -1))
        state = kStatePlaying;
}

void TGCharacter::ResetRandomTimer() {
    // Draws a new delay each time, so the pauses between idle animations vary within the outfit's
    // limits.
    randomDelay = RandomAnimationDelay(outfit.GetInt(XmlId::OutfitRandomMinTime),
                                       outfit.GetInt(XmlId::OutfitRandomMaxTime));
    idleTime = 0;
}

void TGCharacter::OnDirectionChanged(int32_t direction) {
    // The data already holds the new direction. Putting the last handled one back lets
    // SetDirection see a difference and play a turn.
    data.SetInt(XmlId::CharacterDirection, lastDirection, kAnimationsQuiet);
    SetDirection(direction, false);
    UpdateAnimationState();
}

// Stores the direction, then looks for a way to show the turn: a fitting turn animation first,
// then the rotation animation as a model or as sprites. If none applies, UpdateAnimationState
// changes to the new direction without a turn.
void TGCharacter::SetDirection(int32_t direction, bool whileWalking) {
    const int32_t old = data.GetInt(XmlId::CharacterDirection);
    data.SetInt(XmlId::CharacterDirection, direction, kAnimationsQuiet);
    if (!OnCurrentScene() || direction == old) return;
    const TQelObjRef game = GameObject();
    // A curving path changes its heading in small amounts. With a minimum of 45, a change of 30
    // just stores the direction and the walk goes on unbroken.
    if (whileWalking && AngleDifference(direction, old) < game.GetInt(XmlId::GameMinimumWalkTurnAngle))
        return;
    // The first pass takes only pairs that fit the new direction better than the old one; the
    // second takes whatever is within the limit. Turning from 0 to 90, the pair 10 to 95 (off by
    // 10 and 5) is found before the pair 0 to 80 (off by 0 and 10), whatever their order.
    for (int pass = 0; pass < 2; ++pass)
        for (size_t i = 0; i < turnPairs.size(); ++i) {
            const int32_t fromDifference = AngleDifference(turnPairs[i].first, old);
            const int32_t toDifference = AngleDifference(turnPairs[i].second, direction);
            if (fromDifference >= kTurnMatchDegrees || toDifference >= kTurnMatchDegrees) continue;
            if (pass == 0 && toDifference >= fromDifference) continue;
            state = kStatePlaying;
            // No target frame: this turn ends when its animation stops, not at a certain sprite.
            rotationTarget = -1;
            PlayCharacterAnimation(turnAnimations[i], kTurn, false, -1);
            return;
        }
    if (!rotation.IsSet() || AngleDifference(old, direction) <= game.GetInt(XmlId::GameMinimumTurnAngle))
        return;
    if (TAnimationRef(rotation).HasOutfitModel()) {
        rotation.SetInt(XmlId::AnimationNumberOfLoops, 0, kAnimationsNotify);
        PlayCharacterAnimation(rotation, kTurn, false, -1);
        state = kStatePlaying;
        turnTime3D = 0;
        // TurnProgress eases from here to the direction already stored above.
        turnStart3D = turnDirection3D = old;
        return;
    }
    const int32_t count = rotation.GetListCount(XmlId::AnimationSprites);
    if (count <= 0) return;
    const int32_t offset = rotation.GetInt(XmlId::AnimationDirection);
    const int32_t from = RotationFrame(old, offset, count), to = RotationFrame(direction, offset, count);
    // Both directions fall on the same sprite, so there is nothing to show.
    if (from == to) return;
    rotationTarget = to;
    state = kStatePlaying;
    // Takes the shorter way round. With 36 sprites, 2 to 30 is 28 forward, more than 18, so it
    // plays in reverse; 30 to 2 is -28 + 36 = 8 and plays forward.
    const bool reverse = count / 2 < to - from + (to < from ? count : 0);
    PlayCharacterAnimation(rotation, kTurn, reverse, from);
}

// UpdateMovement calls this while the state is playing. A model turn is computed from the elapsed
// time, a sprite turn is watched for its target frame, and other played animations pass through
// unchanged.
void TGCharacter::TurnProgress() {
    const int32_t direction = data.GetInt(XmlId::CharacterDirection);
    if (current && current->HasModelAnimation()) {
        const int32_t speed = outfit.GetInt(XmlId::OutfitModelTurnSpeed);
        // A speed of 0 or less would never finish: the turn is instant.
        if (speed <= 0) {
            turnDirection3D = direction;
            EndTurn();
            return;
        }
        int32_t start = turnStart3D;
        // Shifts the start by a full circle when that is nearer. From 350 to 10 the start becomes
        // -10, so the turn passes 0 over 20 degrees instead of going back over 340.
        for (int32_t shifted : {turnStart3D - 360, turnStart3D + 360})
            if (std::abs(shifted - direction) < std::abs(start - direction)) start = shifted;
        // At speed 100 each degree takes 5 units of turnTime3D: 90 degrees take 450, and at speed
        // 200 only 225.
        const double duration = AngleDifference(direction, turnStart3D) * 5 / (speed / 100.0);
        const double x = duration > 0 ? std::min(turnTime3D / duration, 1.0) : 1.0;
        // The cosine makes the turn start and end gently: x of 0, 0.5 and 1 gives 0, 0.5 and 1,
        // with the fastest change in the middle.
        const double eased = (1 - std::cos(kPi * x)) / 2;
        turnDirection3D = ClampToInt32((1 - eased) * start + eased * direction);
        if (std::abs(turnDirection3D - direction) <= kTurnEndDegrees) EndTurn();
        return;
    }
    // A lost animation ends the turn too, since its target frame could no longer be reached.
    if (rotationTarget != -1 && (!current || current->GetCurrentSpriteIndex() == rotationTarget)) EndTurn();
}

void TGCharacter::EndTurn() {
    rotationTarget = -1;
    // A destination that differs from the position means the turn interrupted a walk, which now
    // resumes. The update that follows also runs an arrival waiting for this turn.
    state = data.GetPoint(XmlId::CharacterDestination) == position ? kStateStanding : kStateWalking;
    UpdateAnimationState();
}
