// TButton: construction, activation, field reactions, animation events, behaviours that scripts
// attach, and teardown.
#include "runtime/interfaces/TButton.h"

#include <algorithm>

#include "data/game/GameXmlIds.h"
#include "data/model/TQuelvarine.h"
#include "data/model/TQuelvarineObject.h"
#include "graphics/TShader.h"
#include "runtime/entities/ComponentTypes.h"
#include "runtime/entities/ConditionWatching.h"
#include "runtime/entities/EntityEvents.h"
#include "runtime/entities/EntitySetup.h"
#include "runtime/entities/TEntityRegistry.h"
#include "runtime/objects/AnimationEvents.h"
#include "runtime/objects/AttachedBehaviours.h"
#include "runtime/objects/ComponentMovie.h"
#include "runtime/objects/ComponentReading.h"
#include "runtime/objects/RenderComponents.h"
#include "runtime/objects/RunningAnimations.h"
#include "runtime/objects/TComponentScripts.h"
#include "runtime/objects/TGAnimation.h"
#include "runtime/objects/TObjectHost.h"

using namespace XmlId;

namespace {

constexpr int32_t kNotify = TQuelvarineObject::kNotifyIfDifferent;

TButton* Receiver(EComponent* receiver) { return static_cast<TButton*>(receiver); }
TGAnimation* AnimationOf(const void* payload) { return static_cast<TGAnimation*>(const_cast<void*>(payload)); }

void OnAdded(EComponent* receiver, const void* payload) { Receiver(receiver)->OnAnimationAdded(AnimationOf(payload)); }
void OnRemoved(EComponent* receiver, const void* payload) {
    Receiver(receiver)->OnAnimationRemoved(AnimationOf(payload));
}
void OnFixedUpdate(EComponent* receiver, const void*) { Receiver(receiver)->OnFixedUpdate(); }
void OnUpdate(EComponent* receiver, const void* payload) {
    Receiver(receiver)->OnUpdate(payload ? *static_cast<const float*>(payload) : 0.0f);
}

} // namespace

TButton::TButton(const TQelObjRef& dataObject, TButtonOwner* buttonOwner) : data(dataObject), owner(buttonOwner) {
    TEntityRegistry& registry = GetEntityRegistry();
    const int32_t row = ObjectKindNumber<TButton>();
    registry.RegisterEventHandler(row, EventTypeNumber<AnimationAddedEvent>(), OnAdded);
    registry.RegisterEventHandler(row, EventTypeNumber<AnimationRemovedEvent>(), OnRemoved);
    registry.RegisterEventHandler(row, EventTypeNumber<FixedUpdateEvent>(), ::OnFixedUpdate);
    registry.RegisterEventHandler(row, EventTypeNumber<UpdateEvent>(), ::OnUpdate);
    Subscribe(row);
    InstallRenderComponentHooks();
    registry.Emplace<RBehaviours>(entity, RBehaviours{&behaviours});
    registry.Emplace<RColor>(entity);
    registry.Emplace<TQuelvarineObject*>(entity, data.Get());
    registry.Emplace<TButton*>(entity, this);
    registry.Emplace<RTransform>(entity);
    registry.Emplace<RAlphaField>(entity, RAlphaField{uint32_t(ButtonVisibility)});
    TPointList polygon;
    data.GetPointList(ButtonPolygon, polygon);
    SetInteractionPolygons(entity, data, polygon);
    activeSprite.Assign(data.GetLink(ButtonActiveSprite).GetSprite(SpriteSprite));
    inactiveSprite.Assign(data.GetLink(ButtonInactiveSprite).GetSprite(SpriteSprite));
    ApplyTransform();
    registry.Emplace<RSprite>(entity, RSprite{&inactiveSprite});
    SetActive(IsAvailable());
    if (!data.IsEmpty()) {
        data.AddListener(this, false);
        data.GetLink(ButtonInactiveSprite).AddListener(this, false);
        data.GetLink(ButtonActiveSprite).AddListener(this, false);
    }
    WatchConditionAndValue(data, this, ButtonCondition, ButtonValue, watched);
    UpdateAlpha();
}

TButton::~TButton() {
    DestroyBehaviours(behaviours);
    if (!data.IsEmpty()) {
        data.RemoveListener(this);
        data.GetLink(ButtonInactiveSprite).RemoveListener(this);
        data.GetLink(ButtonActiveSprite).RemoveListener(this);
    }
    UnwatchConditionAndValue(data, this, ButtonCondition, ButtonValue, watched);
    const uint32_t own = entity;
    // The entity goes first: hiding the animations below sends it no more events.
    GetEntityRegistry().Destroy(own);
    if (mainAnimation) mainAnimation->HideForOwner(int32_t(own));
    mainAnimation = nullptr;
    if (TObjectHost* host = TObjectHost::Get()) host->ResetCurrentObject(own);
    const std::vector<TGAnimation*> others = std::move(otherAnimations);
    for (TGAnimation* other : others) {
        if (!IsAnimationRunning(other)) continue;
        other->RemoveOwner(int32_t(own));
        other->HideForOwner(int32_t(own));
    }
    // EComponent's destructor must not destroy the number again: it may have been reused.
    entity = kNoEntity;
    shader.reset();
}

bool TButton::IsAvailable() const {
    return EvaluateConditionAndValue(data, ButtonCondition, ButtonConditionNegate, ButtonValue, ButtonValueInt,
                                     ButtonValueOperator);
}

void TButton::ApplyComponents() {
    static const TTransformFields fields{ButtonOffset, ButtonRotationCenter, ButtonRotation,
                                         ButtonScale,  ButtonScaleX,         ButtonScaleY};
    // A button shows only a container's own particle system.
    TComponentOwner componentOwner{data, entity, shader, behaviours, &movie, &fields, &text, false};
    const bool hasMovie = ReadComponents(componentOwner, ButtonComponents);
    if (shader) ApplyTransform();
    if (hasMovie && GetEntityRegistry().Has<EActive>(entity)) StartMovie();
}

void TButton::ReleaseBehaviours() { DestroyBehaviours(behaviours); }

void TButton::StartMovie() { StartComponentMovie(entity, data, movie); }

void TButton::ShowText() {
    TComponentScripts* scripts = TComponentScripts::Get();
    if (text.text.IsEmpty() || !scripts) return;
    scripts->ShowObjectText(text.text, data, text.alignment, text.font, text.offset, text.followsOwner);
}

void TButton::ReloadSprites() {
    const TQelObjRef active = data.GetLink(ButtonActiveSprite);
    const TQelObjRef inactive = data.GetLink(ButtonInactiveSprite);
    active.AddListener(this, false);
    activeSprite.Assign(active.GetSprite(SpriteSprite));
    inactive.AddListener(this, false);
    inactiveSprite.Assign(inactive.GetSprite(SpriteSprite));
}

void TButton::ApplyTransform() {
    ApplyTransformFields(data, entity, ButtonRotation, ButtonRotationCenter, ButtonScaleX, ButtonScaleY, ButtonOffset,
                         ButtonMatrixId, ButtonShaderSet, shader.get());
}

void TButton::UpdateAlpha() {
    GetEntityRegistry().Get<RColor>(entity).alpha = float(std::clamp(data.GetInt(ButtonVisibility), 0, 100)) / 100.0f;
}

void TButton::DropMainAnimation() {
    TGAnimation* dropped = mainAnimation;
    mainAnimation = nullptr;
    if (dropped) dropped->HideForOwner(int32_t(entity));
    GetEntityRegistry().Remove<RAnimation>(entity);
}

void TButton::SetActive(bool active) {
    TEntityRegistry& registry = GetEntityRegistry();
    if (registry.Has<EActive>(entity) == active) return;
    DropMainAnimation();
    if (!active) {
        registry.Remove<RMovie>(entity);
        registry.Remove<ERenderable>(entity);
        registry.Remove<EActive>(entity);
        activeSprite.ReleaseTexture();
        inactiveSprite.ReleaseTexture();
        return;
    }
    StartMovie();
    if (activeSprite.GetPathRef().HasText() || inactiveSprite.GetPathRef().HasText() || registry.Has<RMovie>(entity))
        registry.EmplaceOrReplace<ERenderable>(entity);
    registry.Emplace<EActive>(entity);
    const TQelObjRef animation = data.GetLink(ButtonAnimation);
    if (animation.IsEmpty()) return;
    mainAnimation = StartAnimation(animation, int32_t(entity), false, 100.0f, -1);
    if (mainAnimation) {
        registry.EmplaceOrReplace<RAnimation>(entity, RAnimation{mainAnimation});
        registry.EmplaceOrReplace<ERenderable>(entity);
    } else {
        registry.Remove<RAnimation>(entity);
    }
}

void TButton::SetSelected(bool selected) {
    GetEntityRegistry().Get<RSprite>(entity).picture = selected ? &activeSprite : &inactiveSprite;
}

void TButton::StopAnimations() {
    DropMainAnimation();
    const std::vector<TGAnimation*> others = std::move(otherAnimations);
    otherAnimations.clear();
    for (TGAnimation* other : others) other->HideForOwner(int32_t(entity));
    GetEntityRegistry().Remove<RAnimations>(entity);
}

void TButton::RestartAnimation() {
    if (!GetEntityRegistry().Has<EActive>(entity) || data.GetLink(ButtonAnimation).IsEmpty() || mainAnimation) return;
    SetActive(false);
    SetActive(true);
}

void TButton::OnFieldChanged(int32_t fieldId, TQuelvarineObject* object) {
    switch (fieldId) {
    case ConditionValue:
    case ValueInt:
    case ButtonValueOperator:
    case ButtonValueInt:
        if (owner) owner->Refresh(true);
        break;
    case ButtonActiveSprite:
    case ButtonInactiveSprite:
        TQelObjRef(object).RemoveListener(this);
        [[fallthrough]];
    case SpriteSprite: ReloadSprites(); break;
    case ButtonPolygon: {
        TPointList polygon;
        data.GetPointList(ButtonPolygon, polygon);
        SetInteractionPolygons(entity, data, polygon);
        break;
    }
    case ButtonCondition: WatchConditionAndValue(data, this, ButtonCondition, ButtonValue, watched); break;
    case ButtonRotation:
    case ButtonRotationCenter:
    case ButtonShaderSet:
    case ButtonMatrixId:
    case ButtonScaleX:
    case ButtonScaleY:
    case ButtonOffset: ApplyTransform(); break;
    case ButtonScale: {
        const float scale = data.GetFloat(ButtonScale);
        data.SetFloat(ButtonScaleX, scale, kNotify);
        data.SetFloat(ButtonScaleY, scale, kNotify);
        break;
    }
    case ButtonValue:
        TQelObjRef(object).RemoveListener(this);
        if (!data.GetLink(ButtonValue).IsEmpty()) data.GetLink(ButtonValue).AddListener(this, false);
        break;
    case ButtonVisibility: UpdateAlpha(); break;
    default: break;
    }
}

void TButton::OnAnimationAdded(TGAnimation* animation) {
    if (!animation) return;
    TEntityRegistry& registry = GetEntityRegistry();
    if (animation->animation == data.GetLink(ButtonAnimation)) {
        if (mainAnimation && mainAnimation != animation) mainAnimation->HideForOwner(int32_t(entity));
        mainAnimation = animation;
        registry.EmplaceOrReplace<RAnimation>(entity, RAnimation{animation});
    } else {
        if (std::find(otherAnimations.begin(), otherAnimations.end(), animation) == otherAnimations.end())
            otherAnimations.push_back(animation);
        registry.EmplaceOrReplace<RAnimations>(entity, RAnimations{&otherAnimations});
    }
    registry.EmplaceOrReplace<ERenderable>(entity);
}

void TButton::OnAnimationRemoved(TGAnimation* animation) {
    TEntityRegistry& registry = GetEntityRegistry();
    if (animation == mainAnimation) {
        mainAnimation = nullptr;
        registry.Remove<RAnimation>(entity);
    }
    otherAnimations.erase(std::remove(otherAnimations.begin(), otherAnimations.end(), animation), otherAnimations.end());
    if (otherAnimations.empty()) registry.Remove<RAnimations>(entity);
}

void TButton::OnFixedUpdate() { TellBehaviours(behaviours, BehaviourEvent::FixedUpdate, 0.0f); }
void TButton::OnUpdate(float seconds) { TellBehaviours(behaviours, BehaviourEvent::Update, seconds); }

void TButton::AttachBehaviour(void* behaviour) {
    if (::AttachBehaviour(behaviours, behaviour, data, entity)) GetEntityRegistry().EmplaceOrReplace<ERenderable>(entity);
}

bool TButton::RemoveBehaviour(void* behaviour) {
    return ::RemoveBehaviour(behaviours, behaviour);
}
