/*
 * Answers script calls on engine objects by turning the script's raw handle into a data object and
 * asking the running game about it. Field tweens read the field's present value, build a tween in
 * milliseconds and hand it to the game control. Body lookups go from handle to entity number to
 * registry, animation queries through the picture of the object's run. Nothing is kept here
 * between calls, so a script sees the game as it is at that moment. A lookup that finds nothing
 * gives a neutral value such as null, -1, zeros or an empty list.
 */
#include "player/script/OrvexObjectNatives.h"

#include "data/game/GameTableIds.h"
#include "data/game/TCurve.h"
#include "data/model/DataTypeCode.h"
#include "data/model/TQuelvarineObject.h"
#include "files/TSprite.h"
#include "graphics/TSpriteHandle.h"
#include "graphics/pictures/TSpritePartHandle.h"
#include "graphics/tweens/EaseFunctions.h"
#include "player/script/PlayerAnimations.h"
#include "player/script/PlayerGameControl.h"
#include "player/script/ScriptAnimationRuns.h"
#include "runtime/characters/TGCharacter.h"
#include "runtime/control/TGameControl.h"
#include "runtime/entities/EntityComponents.h"
#include "runtime/entities/TEntityRegistry.h"
#include "runtime/objects/RunningAnimations.h"
#include "runtime/objects/TAnimationFramePicture.h"
#include "runtime/scenes/THScene.h"
#include "script/orvex/library/GameNatives.h"
#include "script/orvex/library/QelLinks.h"
#include "script/orvex/library/QelObj.h"
#include "script/orvex/library/SpriteMembers.h"

namespace {

using TweenPoint = ScriptPoint;

// Outside the easing numbers: linear.
int32_t TweenEasing(int32_t easing) {
    // The table holds 0 up to kEaseTypeCount - 1, so both -1 and kEaseTypeCount itself become
    // kEaseLinearInOut.
    return easing < 0 || easing >= kEaseTypeCount ? kEaseLinearInOut : easing;
}

// The current value of a scalar field by its declared type.
double ScalarFieldValue(const TQelObjRef& object, int32_t field) {
    // A field that is not declared float is read as an int, so callers must pass the number of a
    // scalar field; points go through ToPoint.
    return object->GetFieldType(field) == eDataFloat ? object.GetFloat(field) : object.GetInt(field);
}

// Hands the tween to the game control, which replaces a running one of the object and field.
void StartFieldTween(const void* self, int32_t field, const double (&from)[2], const double (&to)[2],
                     bool isPoint, float seconds, int32_t easing) {
    TGameControl* control = GetPlayerGameControl();
    const TQelObjRef& object = QelObjHandle(self);
    // Without a game control the tween is dropped silently and the field keeps its value.
    if (!control || IsEmptyQelObj(self)) return;
    const int32_t ease = TweenEasing(easing);
    TObjectTween tween;
    tween.object = object;
    tween.field = field;
    tween.easeA = ease;
    // Scripts give seconds and the tween counts milliseconds: 0.5 becomes 500.
    InitTween(tween.a, from[0], to[0], double(seconds) * 1000.0, GetEaseFunction(ease), false, false);
    if (isPoint) {
        tween.easeB = ease;
        InitTween(tween.b, from[1], to[1], double(seconds) * 1000.0, GetEaseFunction(ease), false, false);
    } else {
        // A scalar has no second axis, so b still gets defined values: from 0 to 0 in no time.
        tween.easeB = kEaseNoneIn;
        InitTween(tween.b, 0, 0, 0, GetEaseFunction(kEaseNoneIn), false, false);
    }
    control->AddObjectTween(tween);
}

void ToFloat(const void* self, int32_t field, float target, float seconds, int32_t easing) {
    // Checked here as well as in StartFieldTween, because the start value is read from the object
    // before that call.
    if (IsEmptyQelObj(self)) return;
    StartFieldTween(self, field, {ScalarFieldValue(QelObjHandle(self), field), 0}, {target, 0}, false, seconds,
                    easing);
}
void ToInt(const void* self, int32_t field, int32_t target, float seconds, int32_t easing) {
    if (IsEmptyQelObj(self)) return;
    // Both ends travel as doubles: a field at 4 with target 10 gives from {4, 0} and to {10, 0},
    // and the second pair is left unused because isPoint is false.
    StartFieldTween(self, field, {ScalarFieldValue(QelObjHandle(self), field), 0}, {double(target), 0}, false,
                    seconds, easing);
}
void ToPoint(const void* self, int32_t field, const TweenPoint* target, float seconds, int32_t easing) {
    if (IsEmptyQelObj(self) || !target) return;
    // Both axes start from the point as it is now and share one duration and easing, so they
    // arrive together.
    const wxPoint current = QelObjHandle(self).GetPoint(field);
    StartFieldTween(self, field, {double(current.x), double(current.y)}, {double(target->x), double(target->y)},
                    true, seconds, easing);
}

int32_t OrvexObjectNativesEntityOf(const void* self) {
    TGameControl* control = GetPlayerGameControl();
    // -1 stands for no game control as well as for an empty handle; callers must test for it
    // before using the number as an entity.
    return control && !IsEmptyQelObj(self) ? control->GetObjectEntity(QelObjHandle(self)) : -1;
}

b2Body* ObjectBody(const void* self) {
    const int32_t entity = OrvexObjectNativesEntityOf(self);
    TEntityRegistry& registry = GetEntityRegistry();
    // The sign test has to come first: cast to uint32_t, -1 would turn into 4294967295 and be
    // looked up as an entity.
    if (entity < 0 || !registry.Has<EPhysicsBody>(uint32_t(entity))) return nullptr;
    return registry.Get<EPhysicsBody>(uint32_t(entity)).body;
}

void AnimationStart(const void* self) {
    StartPlayerAnimation(QelObjHandle(self), false);
}
void AnimationStartReversed(const void* self, bool reversed) {
    StartPlayerAnimation(QelObjHandle(self), reversed);
}
void AnimationStop(const void* self) {
    StopPlayerAnimation(QelObjHandle(self));
}

// The size of the picture the run shows now; 0, 0 without one.
void ActiveAnimationSize(const void* self, TweenPoint* result) {
    AnimationPicture* picture = CurrentPictureOfObject(QelObjHandle(self));
    *result = picture ? TweenPoint{picture->GetSprite().GetWidth(), picture->GetSprite().GetHeight()} : TweenPoint{0, 0};
}
// The first part's rectangle in the frame picture (what trimming left of it); all 0 without one.
void ActiveAnimationInnerSize(const void* self, ScriptRect* result) {
    // The cast gives null both for no picture and for a picture of another kind, so the two cases
    // end in the same zero rectangle.
    auto* frame = dynamic_cast<TAnimationFramePicture*>(CurrentPictureOfObject(QelObjHandle(self)));
    const TSpriteHandle* handle = frame ? frame->picture.GetSpriteHandle().get() : nullptr;
    if (!handle || handle->parts.empty() || !handle->parts.front()) {
        *result = {0, 0, 0, 0};
        return;
    }
    // The part stores two corners and the script gets a corner and a size: sourceX1 4 and sourceX2
    // 20 give x 4 and width 16.
    const TSpritePartHandle& part = *handle->parts.front();
    *result = {part.sourceX1, part.sourceY1, part.sourceX2 - part.sourceX1, part.sourceY2 - part.sourceY1};
}

// A copy of the sprite the run shows now; an empty sprite without one.
void ActiveAnimationCurrentSprite(const void* self, void* result) {
    const AnimationPicture* picture = CurrentPictureOfObject(QelObjHandle(self));
    StoreSprite(result, picture ? picture->GetSprite() : TSprite());
}

// An empty handle stands for the current character.
TGCharacter* RuntimeCharacter(const void* self) {
    TGameControl* control = GetPlayerGameControl();
    if (!control) return nullptr;
    // The character is found from the handle at each call and not remembered, so null is a normal
    // answer that callers must handle.
    return TGCharacter::Find(control->GetCharacter(QelObjHandle(self)));
}
void GetCharacterTextPosition(const void* self, TweenPoint* result) {
    const TGCharacter* character = RuntimeCharacter(self);
    if (!character) {
        *result = {0, 0};
        return;
    }
    // The result is the middle of the rectangle's top edge, with half a pixel dropped: x 100 and
    // width 51 give 125.
    const TRect place = character->GetTextPosition();
    *result = {place.x + (place.width >> 1), place.y};
}
void* CharacterCurrentAnimation(const void* self) {
    const TGCharacter* character = RuntimeCharacter(self);
    TGAnimation* current = character ? character->GetCurrentAnimation() : nullptr;
    // Null unless the animation is running and has a state object, since the script's handle is
    // made from that state.
    if (!current || !IsAnimationRunning(current) || !current->state.IsSet()) return nullptr;
    return CreateQelObj(current->state);
}

// The interactive objects of the shown scene; a scene not shown has none.
void* SceneActiveObjects(const void* self) {
    const TQelObjRef& scene = QelObjHandle(self);
    const THScene* shown = THScene::GetShown();
    // The handle must be the very scene on display. In the other cases the script gets an empty
    // list and not null, so it can loop over the result unchecked.
    if (!shown || IsEmptyQelObj(self) || shown->GetDataObject() != scene)
        return CreateComputedQelLinks(scene, {});
    return CreateComputedQelLinks(scene, std::move(shown->GetInteractiveObjects(scene)->objects));
}

// A handle that is empty or no curve object samples as the origin.
const TCurve* CurveOfWrapper(const void* self) {
    return IsEmptyQelObj(self) ? nullptr : GetCurve(QelObjHandle(self));
}

void GetCurvePoint(const void* curveObject, ScriptPoint* result, double t) {
    const TCurve* curve = CurveOfWrapper(curveObject);
    // The script's double is narrowed to float before sampling, so steps of t finer than a float
    // can hold give the same point.
    const wxPoint point = curve ? curve->GetPoint(float(t)) : wxPoint(0, 0);
    *result = {point.x, point.y};
}

void GetCurveDerivative(const void* curveObject, ScriptVector2* result, double t) {
    const TCurve* curve = CurveOfWrapper(curveObject);
    const CurvePoint derivative = curve ? curve->GetDerivative(float(t)) : CurvePoint();
    *result = {derivative.x, derivative.y};
}

double CurveDirection(const void* self, double t) {
    const TCurve* curve = CurveOfWrapper(self);
    // Without a curve the answer is 0, which a script cannot tell from a real direction of 0.
    return curve ? curve->GetDirection(float(t)) : 0.0;
}

} // namespace

// Only function pointers are stored, so this needs no running game; the natives that use the game
// control look it up when they are called.
void FillOrvexObjectNatives(GameNatives& natives) {
    natives.toFloat = &ToFloat;
    natives.toInt = &ToInt;
    natives.toPoint = &ToPoint;
    natives.entityOf = &OrvexObjectNativesEntityOf;
    natives.objectBody = &ObjectBody;
    natives.animationStart = &AnimationStart;
    natives.animationStartReversed = &AnimationStartReversed;
    natives.animationStop = &AnimationStop;
    natives.activeAnimationSize = &ActiveAnimationSize;
    natives.activeAnimationInnerSize = &ActiveAnimationInnerSize;
    natives.activeAnimationSprite = &ActiveAnimationCurrentSprite;
    natives.characterTextPosition = &GetCharacterTextPosition;
    natives.characterCurrentAnimation = &CharacterCurrentAnimation;
    natives.sceneActiveObjects = &SceneActiveObjects;
    natives.curveAt = &GetCurvePoint;
    natives.curveDirection = &CurveDirection;
    natives.curveDerivate = &GetCurveDerivative;
}
