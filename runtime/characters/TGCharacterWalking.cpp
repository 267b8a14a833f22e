// TGCharacter: starting walks, the per-frame step along the path, arrival with its turn and
// destination command, nearness for following and action characters, controller walking.
#include <cstdlib>

#include "data/game/AnimationMedia.h"
#include "data/game/GameXmlIds.h"
#include "data/model/TQuelvarineObject.h"
#include "platform/NumberConversion.h"
#include "runtime/characters/CharacterDirections.h"
#include "runtime/characters/TCharacterServices.h"
#include "runtime/characters/TGCharacter.h"
#include "runtime/entities/TEntityRegistry.h"
#include "runtime/objects/TGAnimation.h"

namespace {

constexpr int32_t kWalkingQuiet = TQuelvarineObject::kQuietIfDifferent;
constexpr int32_t kWalkingNotify = TQuelvarineObject::kNotifyIfDifferent;
// Reach for an action character with neither a fixed spot nor a picture to measure.
constexpr int32_t kDefaultActionReach = 50;
// Marks a position that is not set.
const wxPoint kNoPoint(-1, -1);

// Shared by all characters: it holds the latest destination that a search failed to reach, whoever
// was walking.
wxPoint lastUnreachable(-1, -1);

} // namespace

const wxPoint& TGCharacter::GetLastUnreachable() {
    return lastUnreachable;
}

// Settles the destination, prepares the way system for a direct step, a straight line or a
// searched path, then starts the walk animation. byObject keeps the destination object, so that
// Arrive can run its command; any other walk drops it.
void TGCharacter::WalkTo(wxPoint destination, bool byObject, bool noPathSearch, bool direct) {
    if (!byObject) data.StoreEmptyLink(XmlId::CharacterDestinationObject, true);
    // Without a border the character can stand only at points of the way system, so the target
    // moves to the nearest one.
    if (!hasBorder) {
        const TQelObjRef nearest = waySystem.GetNearestPoint(destination);
        if (nearest.IsSet()) destination = nearest.GetPoint(XmlId::PointPosition);
        data.SetPoint(XmlId::CharacterDestination, destination, kWalkingQuiet);
    }
    // Tested after the move to the nearest point, since that can turn out to be where the
    // character already stands.
    if (position == destination) {
        StopWalking();
        return;
    }
    // A new walk cancels an arrival still waiting for its turn to end.
    arrivalPending = false;
    if (direct) {
        if (!waySystem.FindDirectStep(position, destination)) {
            const wxPoint towards = destination - position;
            const int32_t direction = DirectionFromVector(float(towards.x), float(towards.y));
            animationIndex = ChooseDirectionAnimation(direction, 0);
            // The step is blocked, so the character only faces that way. The direction is stored
            // directly because SetDirection could start a turn animation.
            data.SetInt(XmlId::CharacterDirection, direction, kWalkingQuiet);
            data.SetPoint(XmlId::CharacterDestination, position, kWalkingQuiet);
            StopWalking();
            return;
        }
        data.SetPoint(XmlId::CharacterDestination, waySystem.GetFinalTarget(), kWalkingQuiet);
        SetDirection(waySystem.GetHeading(position), false);
    } else {
        if (waySystem.IsPathBlocked(position, destination)) {
            const TQelObjRef goal = waySystem.GetNearestPoint(destination);
            // No goal, a forbidden search and a failed search end alike: the target is remembered
            // as unreachable and the character stays.
            if (!goal.IsSet() || noPathSearch || !waySystem.FindPath(goal, position, destination)) {
                lastUnreachable = destination;
                data.SetPoint(XmlId::CharacterDestination, position, kWalkingQuiet);
                StopWalking();
                return;
            }
            data.SetPoint(XmlId::CharacterDestination, waySystem.GetFinalTarget(), kWalkingQuiet);
        } else {
            waySystem.SetDirectTarget(destination);
        }
        const int32_t direction = waySystem.GetHeading(position);
        animationIndex = ChooseDirectionAnimation(direction, 0);
        SetDirection(direction, false);
    }
    // SetDirection may have begun a turn. Its playing state must stand; EndTurn goes over to
    // walking if the destination still lies ahead.
    if (state != kStatePlaying) state = kStateWalking;
    UpdateAnimationState();
}

void TGCharacter::StopWalking() {
    if (state == kStateWalking) SetState(kStateStanding);
    data.SetPoint(XmlId::CharacterDestination, position, kWalkingQuiet);
    // A deferred arrival still needs both links, so they stay until it has run.
    if (arrivalPending) return;
    data.StoreEmptyLink(XmlId::CharacterDestinationObject, true);
    data.StoreEmptyLink(XmlId::CharacterActionCharacter, true);
}

// Moves a walking character by one step. The step length comes from the outfit's speed or from the
// walk animation's step list; whether it is scaled by time depends on the walk style.
void TGCharacter::UpdateMovement() {
    if (state == kStatePlaying) {
        TurnProgress();
        // A 3D model shows the eased turn.
        if (current) current->modelDirection = GetDirection();
        return;
    }
    if (current) current->modelDirection = GetDirection();
    if (state != kStateWalking) return;
    float speed = float(outfit.GetInt(XmlId::OutfitCharacterSpeed));
    bool timeBased = true;
    // Only a walk animation paces the steps; a character without one walks by time.
    if (current && kind == kWalk) {
        TFloatList steps;
        current->GetAnimationObject().GetFloatList(XmlId::AnimationWalkSteps, steps);
        const int32_t frame = current->GetCurrentSpriteIndex();
        const auto inside = [&](int32_t index) { return index >= 0 && index < int32_t(steps.size()); };
        // Sliding moves on each call and reads the frame's entry as a speed. Otherwise the entry
        // is a whole distance, covered once when the frame changes.
        if (outfit.GetBool(XmlId::OutfitSlideWalkAnimation)) {
            if (inside(frame)) speed = steps[frame];
        } else {
            // Step walking moves once per shown frame, by the step of the frame that was shown.
            if (frame == walkFrame) return;
            // Without a step list the outfit's speed applies to the time gathered since the last
            // move, still once per frame change.
            timeBased = steps.empty();
            if (inside(walkFrame)) speed = steps[walkFrame];
            walkFrame = frame;
            if (speed == 0.0f) return;
        }
    }
    // Without an outfit the speed reads -1: such a character does not move.
    if (speed <= 0.0f) return;
    // Size is a percentage and speed counts per second: size 50 and speed 200 give 100, and 20 ms
    // of movement time make a step of 2.
    float step = data.GetFloat(XmlId::CharacterSize) / 100.0f * speed;
    if (timeBased) step = step / 1000.0f * float(movementTime);
    // Reset only once the time is used. The returns above keep it, so a frame that has not changed
    // loses no time.
    movementTime = 0;
    int32_t heading = -1;
    // The float position carries the fractions from step to step; with whole pixels alone, a slow
    // walk could stay on the spot.
    const bool arrived = waySystem.StepAlongPath(floatX, floatY, heading, step);
    position = wxPoint(ClampToInt32(floatX), ClampToInt32(floatY));
    SyncPosition();
    if (!arrived) {
        // Passing true keeps slight bends in the path from starting a turn animation.
        if (heading != -1) SetDirection(heading, true);
        UpdateActionAreas();
        return;
    }
    Arrive();
    UpdateActionAreas();
}

// Handles the end of a path. A destination object comes first, then an action character with a
// fixed spot, and otherwise the character just stops. The command runs at once or, if a turn
// begins, from RunDeferredArrival.
void TGCharacter::Arrive() {
    const TQelObjRef object = data.GetLink(XmlId::CharacterDestinationObject);
    if (object.IsSet()) {
        FaceAndStop(object, false);
        // Still standing means no turn was started. The object was read before FaceAndStop, which
        // has emptied the link by now.
        if (state == kStateStanding) {
            if (TCharacterServices* services = TCharacterServices::Get()) services->RunDestinationCommand(object, kNoEntity);
            data.StoreEmptyLink(XmlId::CharacterDestinationObject, true);
        }
        return;
    }
    const TQelObjRef actionCharacter = data.GetLink(XmlId::CharacterActionCharacter);
    if (actionCharacter.IsSet() && actionCharacter.GetPoint(XmlId::CharacterActionDestPosition) != kNoPoint) {
        FaceAndStop(actionCharacter, true);
        TGCharacter* target = Find(actionCharacter);
        // The target is the one asked, so its own spot is compared with this character's position.
        if (state == kStateStanding && target && target->IsNear(*this, false))
            if (TCharacterServices* services = TCharacterServices::Get())
                services->RunDestinationCommand(actionCharacter, target->GetEntity());
    }
    if (state == kStateWalking) SetState(kStateStanding);
    data.SetPoint(XmlId::CharacterDestination, position, kWalkingQuiet);
    if (arrivalPending) return;
    data.StoreEmptyLink(XmlId::CharacterDestinationObject, true);
    data.StoreEmptyLink(XmlId::CharacterActionCharacter, true);
}

// Turns to the direction the target asks for, where -1 means none. If that starts a turn
// animation, the arrival is marked as pending and the links are kept; otherwise they are cleared
// here.
void TGCharacter::FaceAndStop(const TQelObjRef& target, bool isCharacter) {
    const int32_t direction =
        target.GetInt(isCharacter ? XmlId::CharacterActionDestDirection : XmlId::ObjectDirection);
    if (direction != -1) SetDirection(direction, false);
    if (state == kStatePlaying) arrivalPending = true;
    else if (state == kStateWalking) SetState(kStateStanding);
    data.SetPoint(XmlId::CharacterDestination, position, kWalkingQuiet);
    if (arrivalPending) return;
    data.StoreEmptyLink(XmlId::CharacterDestinationObject, true);
    data.StoreEmptyLink(XmlId::CharacterActionCharacter, true);
}

void TGCharacter::RunDeferredArrival() {
    TCharacterServices* services = TCharacterServices::Get();
    const TQelObjRef object = data.GetLink(XmlId::CharacterDestinationObject);
    if (object.IsSet()) {
        // Emptied before the command runs, so that a destination object the command sets is not
        // wiped afterwards.
        data.StoreEmptyLink(XmlId::CharacterDestinationObject, true);
        if (services) services->RunDestinationCommand(object, kNoEntity);
    }
    const TQelObjRef actionCharacter = data.GetLink(XmlId::CharacterActionCharacter);
    if (!actionCharacter.IsSet()) return;
    data.StoreEmptyLink(XmlId::CharacterActionCharacter, true);
    TGCharacter* target = Find(actionCharacter);
    // The target may have moved during the turn; then its command is dropped.
    if (!target || !target->IsNear(*this, false)) return;
    if (services) services->RunDestinationCommand(actionCharacter, target->GetEntity());
    if (state == kStateWalking) SetState(kStateStanding);
    data.SetPoint(XmlId::CharacterDestination, position, kWalkingQuiet);
}

// Jumps to the end of the path instead of walking it, and takes the object's direction. The
// object's command is not run from here.
void TGCharacter::ArriveAtDestination() {
    if (state == kStateWalking) {
        position = waySystem.GetFinalTarget();
        floatX = float(position.x);
        floatY = float(position.y);
        SyncPosition();
    }
    const TQelObjRef object = data.GetLink(XmlId::CharacterDestinationObject);
    // While an arrival is pending, its turn and its link are left to RunDeferredArrival.
    if (object.IsSet() && !arrivalPending) {
        const int32_t direction = object.GetInt(XmlId::ObjectDirection);
        if (direction != -1) SetDirection(direction, false);
        data.StoreEmptyLink(XmlId::CharacterDestinationObject, true);
    }
    StopWalking();
}

void TGCharacter::SnapToWaySystem() {
    position = waySystem.SnapIntoArea(position);
    TEntityRegistry& registry = GetEntityRegistry();
    registry.EmplaceOrReplace<EWalkPosition>(entity, EWalkPosition{position.x, position.y});
    // The draw order follows the vertical position, so it has to change along with it. The entity
    // must already have its EParent.
    registry.Get<EParent>(entity).zOrder = float(position.y);
}

bool TGCharacter::IsNear(const TGCharacter& other, bool following) const {
    if (data.GetLink(XmlId::CharacterScene) != other.data.GetLink(XmlId::CharacterScene)) return false;
    // The two axis distances are added, not measured diagonally: 30 across and 40 down count as
    // 70.
    const int32_t distance = std::abs(position.x - other.position.x) + std::abs(position.y - other.position.y);
    int32_t reach;
    if (following) {
        // The reach scales with the average size of the two: 80 with sizes 100 and 50 gives 80 *
        // 150 / 200 = 60.
        reach = ClampToInt32(
            float(data.GetInt(XmlId::CharacterFollowReachDistance)) *
            float(data.GetFloat(XmlId::CharacterSize) + other.data.GetFloat(XmlId::CharacterSize)) / 200.0f);
    } else {
        const wxPoint& spot = data.GetPoint(XmlId::CharacterActionDestPosition);
        // With a fixed spot near means exactly on it, and the reach plays no part.
        if (spot != kNoPoint) return other.position == spot;
        reach = kDefaultActionReach;
        // One and a half widths of the shown sprite: a width of 40 reaches 60.
        if (current && current->IsPictureAnimation() && current->GetCurrentPicture())
            reach = int32_t(1.5 * current->GetCurrentPicture()->GetSprite().GetWidth());
    }
    return distance <= reach;
}

// Going to a character replaces following one. No walk is started here: the destination is stored
// with a notification, and only if both are in the same scene. In another scene just the link is
// kept.
void TGCharacter::WalkToCharacter(const TQelObjRef& target) {
    data.StoreLink(XmlId::CharacterActionCharacter, target, false, true);
    data.StoreEmptyLink(XmlId::CharacterFollowCharacter, true);
    if (data.GetLink(XmlId::CharacterScene) == target.GetLink(XmlId::CharacterScene)) {
        const wxPoint& spot = target.GetPoint(XmlId::CharacterActionDestPosition);
        data.SetPoint(XmlId::CharacterDestination,
                      spot == kNoPoint ? target.GetPoint(XmlId::CharacterPosition) : spot, kWalkingNotify);
    }
    followTimer = 0;
}

void TGCharacter::WalkWithController(const wxPoint& stick) {
    const wxPoint step = ControllerWalkStep(stick, data.GetFloat(XmlId::CharacterSize),
                                            outfit.GetInt(XmlId::OutfitCharacterSpeed));
    // Set ahead of WalkTo, whose animation update already goes by it.
    directWalking = true;
    // The target lies one stick step ahead and no path is searched, so a blocked step only turns
    // the character to face that way.
    WalkTo(position + step, false, true, true);
}
