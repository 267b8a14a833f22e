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

namespace {

constexpr int32_t kButtonNotify = TQuelvarineObject::kNotifyIfDifferent;

// The cast holds because these handlers are registered under TButton's own row, so the receiver is
// a TButton. It must start from EComponent*, since TButton has a second base class.
TButton* ButtonReceiver(EComponent* receiver) {
    return static_cast<TButton*>(receiver);
}
// The payload is the animation's own address, not a pointer to a pointer; handlers receive it as
// const, hence the const_cast.
TGAnimation* ButtonAnimationOf(const void* payload) {
    return static_cast<TGAnimation*>(const_cast<void*>(payload));
}

void OnButtonAnimationAdded(EComponent* receiver, const void* payload) {
    ButtonReceiver(receiver)->OnAnimationAdded(ButtonAnimationOf(payload));
}
void OnButtonAnimationRemoved(EComponent* receiver, const void* payload) {
    ButtonReceiver(receiver)->OnAnimationRemoved(ButtonAnimationOf(payload));
}
void OnButtonFixedUpdate(EComponent* receiver, const void*) {
    ButtonReceiver(receiver)->OnFixedUpdate();
}
void OnButtonUpdate(EComponent* receiver, const void* payload) {
    // The payload points to the elapsed seconds; without one the behaviours get 0.
    ButtonReceiver(receiver)->OnUpdate(payload ? *static_cast<const float*>(payload) : 0.0f);
}

} // namespace

// The order matters: handlers are registered before Subscribe, the transform and colour components
// exist before ApplyTransform and UpdateAlpha use them, and the sprites are assigned before
// SetActive asks whether there is a path to draw.
TButton::TButton(const TQelObjRef& dataObject, TButtonOwner* buttonOwner) : data(dataObject), owner(buttonOwner) {
    TEntityRegistry& registry = GetEntityRegistry();
    const int32_t row = ObjectKindNumber<TButton>();
    registry.RegisterEventHandler(row, EventTypeNumber<AnimationAddedEvent>(), OnButtonAnimationAdded);
    registry.RegisterEventHandler(row, EventTypeNumber<AnimationRemovedEvent>(), OnButtonAnimationRemoved);
    registry.RegisterEventHandler(row, EventTypeNumber<FixedUpdateEvent>(), OnButtonFixedUpdate);
    registry.RegisterEventHandler(row, EventTypeNumber<UpdateEvent>(), OnButtonUpdate);
    Subscribe(row);
    InstallRenderComponentHooks();
    // The component stores the address of the member vector, as RSprite below does with the
    // pictures, so the button must stay at one address for as long as its entity lives.
    registry.Emplace<RBehaviours>(entity, RBehaviours{&behaviours});
    registry.Emplace<RColor>(entity);
    registry.Emplace<TQuelvarineObject*>(entity, data.Get());
    registry.Emplace<TButton*>(entity, this);
    registry.Emplace<RTransform>(entity);
    registry.Emplace<RAlphaField>(entity, RAlphaField{uint32_t(XmlId::ButtonVisibility)});
    TPointList polygon;
    data.GetPointList(XmlId::ButtonPolygon, polygon);
    SetInteractionPolygons(entity, data, polygon);
    activeSprite.Assign(data.GetLink(XmlId::ButtonActiveSprite).GetSprite(XmlId::SpriteSprite));
    inactiveSprite.Assign(data.GetLink(XmlId::ButtonInactiveSprite).GetSprite(XmlId::SpriteSprite));
    ApplyTransform();
    registry.Emplace<RSprite>(entity, RSprite{&inactiveSprite});
    // Runs before ApplyComponents has read any movie settings; ApplyComponents therefore starts
    // the movie itself for a button that is already shown.
    SetActive(IsAvailable());
    if (!data.IsEmpty()) {
        data.AddListener(this, false);
        data.GetLink(XmlId::ButtonInactiveSprite).AddListener(this, false);
        data.GetLink(XmlId::ButtonActiveSprite).AddListener(this, false);
    }
    // The same watched list goes back to UnwatchConditionAndValue in the destructor, so it must
    // not be altered by other code in between.
    WatchConditionAndValue(data, this, XmlId::ButtonCondition, XmlId::ButtonValue, watched);
    UpdateAlpha();
}

TButton::~TButton() {
    DestroyBehaviours(behaviours);
    if (!data.IsEmpty()) {
        data.RemoveListener(this);
        data.GetLink(XmlId::ButtonInactiveSprite).RemoveListener(this);
        data.GetLink(XmlId::ButtonActiveSprite).RemoveListener(this);
    }
    UnwatchConditionAndValue(data, this, XmlId::ButtonCondition, XmlId::ButtonValue, watched);
    // Kept because the number is still needed to release the animations after the entity is
    // destroyed.
    const uint32_t own = entity;
    // The entity goes first: hiding the animations below sends it no more events.
    GetEntityRegistry().Destroy(own);
    if (mainAnimation) mainAnimation->HideForOwner(int32_t(own));
    mainAnimation = nullptr;
    if (TObjectHost* host = TObjectHost::Get()) host->ResetCurrentObject(own);
    const std::vector<TGAnimation*> others = std::move(otherAnimations);
    for (TGAnimation* other : others) {
        // With the entity destroyed, no removal event trims the list any more, so each pointer is
        // checked against the running animations before it is used.
        if (!IsAnimationRunning(other)) continue;
        other->RemoveOwner(int32_t(own));
        other->HideForOwner(int32_t(own));
    }
    // EComponent's destructor must not destroy the number again: it may have been reused.
    entity = kNoEntity;
    shader.reset();
}

// Computed anew from the condition and value fields on each call; nothing is cached, so a caller
// has to ask again after a change.
bool TButton::IsAvailable() const {
    return EvaluateConditionAndValue(data, XmlId::ButtonCondition, XmlId::ButtonConditionNegate,
                                     XmlId::ButtonValue, XmlId::ButtonValueInt, XmlId::ButtonValueOperator);
}

void TButton::ApplyComponents() {
    static const TTransformFields fields{XmlId::ButtonOffset,   XmlId::ButtonRotationCenter,
                                         XmlId::ButtonRotation, XmlId::ButtonScale,
                                         XmlId::ButtonScaleX,   XmlId::ButtonScaleY};
    // A button shows only a container's own particle system.
    TComponentOwner componentOwner{data, entity, shader, behaviours, &movie, &fields, &text, false};
    const bool hasMovie = ReadComponents(componentOwner, XmlId::ButtonComponents);
    // The constructor placed the button when no shader existed yet, so the transform is applied
    // again to reach the new shader as well.
    if (shader) ApplyTransform();
    // A button activated in the constructor ran StartMovie before the settings were read; one that
    // is still hidden gets its movie from SetActive later.
    if (hasMovie && GetEntityRegistry().Has<EActive>(entity)) StartMovie();
}

void TButton::ReleaseBehaviours() { DestroyBehaviours(behaviours); }

void TButton::StartMovie() { StartComponentMovie(entity, data, movie); }

void TButton::ShowText() {
    TComponentScripts* scripts = TComponentScripts::Get();
    if (text.text.IsEmpty() || !scripts) return;
    scripts->ShowObjectText(text.text, data, text.alignment, text.font, text.offset, text.followsOwner);
}

// Reads both pictures from the links as they stand now. The RSprite component keeps pointing at
// the same two members, so the selected state survives a reload.
void TButton::ReloadSprites() {
    const TQelObjRef active = data.GetLink(XmlId::ButtonActiveSprite);
    const TQelObjRef inactive = data.GetLink(XmlId::ButtonInactiveSprite);
    active.AddListener(this, false);
    activeSprite.Assign(active.GetSprite(XmlId::SpriteSprite));
    inactive.AddListener(this, false);
    inactiveSprite.Assign(inactive.GetSprite(XmlId::SpriteSprite));
}

void TButton::ApplyTransform() {
    ApplyTransformFields(data, entity, XmlId::ButtonRotation, XmlId::ButtonRotationCenter,
                         XmlId::ButtonScaleX, XmlId::ButtonScaleY, XmlId::ButtonOffset, XmlId::ButtonMatrixId,
                         XmlId::ButtonShaderSet, shader.get());
}

void TButton::UpdateAlpha() {
    // Visibility is a percentage held to 0 to 100: 25 gives 0.25 and 150 gives 1.0. The RColor
    // written here is the one the constructor adds.
    GetEntityRegistry().Get<RColor>(entity).alpha =
        float(std::clamp(data.GetInt(XmlId::ButtonVisibility), 0, 100)) / 100.0f;
}

// The member is cleared before the animation is hidden, because hiding can call back into
// OnAnimationRemoved, which then finds no main animation left to clear.
void TButton::DropMainAnimation() {
    TGAnimation* dropped = mainAnimation;
    mainAnimation = nullptr;
    if (dropped) dropped->HideForOwner(int32_t(entity));
    GetEntityRegistry().Remove<RAnimation>(entity);
}

void TButton::SetActive(bool active) {
    TEntityRegistry& registry = GetEntityRegistry();
    // EActive on the entity is the record of whether the button is shown, so a repeated call
    // leaves a running animation alone instead of restarting it.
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
    // Must follow StartMovie, which is where an RMovie can appear. A button with neither sprite
    // path nor movie is not made renderable here, yet still becomes active, so it can serve as a
    // plain click area.
    if (activeSprite.GetPathRef().HasText() || inactiveSprite.GetPathRef().HasText() || registry.Has<RMovie>(entity))
        registry.EmplaceOrReplace<ERenderable>(entity);
    registry.Emplace<EActive>(entity);
    const TQelObjRef animation = data.GetLink(XmlId::ButtonAnimation);
    if (animation.IsEmpty()) return;
    mainAnimation = StartAnimation(animation, int32_t(entity), false, 100.0f, -1);
    if (mainAnimation) {
        // StartAnimation may already have led to OnAnimationAdded, which sets the same components,
        // so they are replaced here rather than added.
        registry.EmplaceOrReplace<RAnimation>(entity, RAnimation{mainAnimation});
        registry.EmplaceOrReplace<ERenderable>(entity);
    } else {
        registry.Remove<RAnimation>(entity);
    }
}

void TButton::SetSelected(bool selected) {
    // Swaps which member picture the sprite component points to. It does not look at EActive, so a
    // hidden button can be selected and shows the right picture once it appears.
    GetEntityRegistry().Get<RSprite>(entity).picture = selected ? &activeSprite : &inactiveSprite;
}

void TButton::StopAnimations() {
    DropMainAnimation();
    // The list is moved out first: hiding an animation can call OnAnimationRemoved, which erases
    // from otherAnimations and would invalidate the loop's iterators.
    const std::vector<TGAnimation*> others = std::move(otherAnimations);
    otherAnimations.clear();
    for (TGAnimation* other : others) other->HideForOwner(int32_t(entity));
    GetEntityRegistry().Remove<RAnimations>(entity);
}

// Goes through a full hide and show, as SetActive is what starts the main animation and does
// nothing on a button already shown. The movie is started again with it.
void TButton::RestartAnimation() {
    if (!GetEntityRegistry().Has<EActive>(entity) || data.GetLink(XmlId::ButtonAnimation).IsEmpty() ||
        mainAnimation)
        return;
    SetActive(false);
    SetActive(true);
}

// Changes arrive from several objects: the button's own data, its two sprite objects and what its
// condition and value watch. The field id alone decides the case; object serves just to drop a
// listener.
void TButton::OnFieldChanged(int32_t fieldId, TQuelvarineObject* object) {
    switch (fieldId) {
    case XmlId::ConditionValue:
    case XmlId::ValueInt:
    case XmlId::ButtonValueOperator:
    case XmlId::ButtonValueInt:
        // The owner re-evaluates instead of this button alone, because a placeholder that appears
        // or vanishes changes which items are shown.
        if (owner) owner->Refresh(true);
        break;
    case XmlId::ButtonActiveSprite:
    case XmlId::ButtonInactiveSprite:
        TQelObjRef(object).RemoveListener(this);
        [[fallthrough]];
    case XmlId::SpriteSprite:
        ReloadSprites();
        break;
    case XmlId::ButtonPolygon: {
        TPointList polygon;
        data.GetPointList(XmlId::ButtonPolygon, polygon);
        SetInteractionPolygons(entity, data, polygon);
        break;
    }
    case XmlId::ButtonCondition:
        WatchConditionAndValue(data, this, XmlId::ButtonCondition, XmlId::ButtonValue, watched);
        break;
    case XmlId::ButtonRotation:
    case XmlId::ButtonRotationCenter:
    case XmlId::ButtonShaderSet:
    case XmlId::ButtonMatrixId:
    case XmlId::ButtonScaleX:
    case XmlId::ButtonScaleY:
    case XmlId::ButtonOffset:
        ApplyTransform();
        break;
    // The common scale is not applied itself: it is copied to both axes, and an axis that changes
    // comes back here as ButtonScaleX or ButtonScaleY and runs ApplyTransform. With scale 2 and
    // axes 1 and 2, just the X axis changes.
    case XmlId::ButtonScale: {
        const float scale = data.GetFloat(XmlId::ButtonScale);
        data.SetFloat(XmlId::ButtonScaleX, scale, kButtonNotify);
        data.SetFloat(XmlId::ButtonScaleY, scale, kButtonNotify);
        break;
    }
    case XmlId::ButtonValue:
        TQelObjRef(object).RemoveListener(this);
        if (!data.GetLink(XmlId::ButtonValue).IsEmpty())
            data.GetLink(XmlId::ButtonValue).AddListener(this, false);
        break;
    case XmlId::ButtonVisibility:
        UpdateAlpha();
        break;
    default: break;
    }
}

void TButton::OnAnimationAdded(TGAnimation* animation) {
    if (!animation) return;
    TEntityRegistry& registry = GetEntityRegistry();
    // The data object decides the role: the animation linked in ButtonAnimation becomes the main
    // one, another joins otherAnimations.
    if (animation->animation == data.GetLink(XmlId::ButtonAnimation)) {
        // Just a different instance is hidden; hiding the one being announced would stop the
        // animation that has started.
        if (mainAnimation && mainAnimation != animation) mainAnimation->HideForOwner(int32_t(entity));
        mainAnimation = animation;
        registry.EmplaceOrReplace<RAnimation>(entity, RAnimation{animation});
    } else {
        // An animation announced twice stays listed once.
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
    // ERenderable is left alone, as the button may still have a sprite or movie to draw.
    if (otherAnimations.empty()) registry.Remove<RAnimations>(entity);
}

void TButton::OnFixedUpdate() { TellBehaviours(behaviours, BehaviourEvent::FixedUpdate, 0.0f); }
void TButton::OnUpdate(float seconds) { TellBehaviours(behaviours, BehaviourEvent::Update, seconds); }

void TButton::AttachBehaviour(void* behaviour) {
    // The leading :: picks the free function; without it the name would resolve to this member.
    // When it reports true, the entity becomes renderable even if the button has nothing else to
    // draw.
    if (::AttachBehaviour(behaviours, behaviour, data, entity)) GetEntityRegistry().EmplaceOrReplace<ERenderable>(entity);
}

bool TButton::RemoveBehaviour(void* behaviour) {
    return ::RemoveBehaviour(behaviours, behaviour);
}
