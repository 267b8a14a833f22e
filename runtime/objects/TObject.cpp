// TObject: construction, activation, field reactions, animation events, behaviours that scripts
// attach, and teardown.
#include "runtime/objects/TObject.h"

#include <algorithm>

#include "data/game/GameXmlIds.h"
#include "data/model/TQuelvarine.h"
#include "data/model/TQuelvarineObject.h"
#include "graphics/TShader.h"
#include "platform/PathFunctions.h"
#include "runtime/entities/ComponentTypes.h"
#include "runtime/entities/ConditionWatching.h"
#include "runtime/entities/EntityEvents.h"
#include "runtime/entities/EntitySetup.h"
#include "runtime/entities/TEntityRegistry.h"
#include "runtime/objects/AnimationEvents.h"
#include "runtime/objects/AttachedBehaviours.h"
#include "runtime/objects/ComponentMovie.h"
#include "runtime/objects/ComponentReading.h"
#include "runtime/objects/EntitySystems.h"
#include "runtime/objects/RenderComponents.h"
#include "runtime/objects/RunningAnimations.h"
#include "runtime/objects/TMoviePlayer.h"
#include "runtime/objects/TObjectHost.h"

namespace {

// Ties the data fields of a scene object to the components of one entity. The constructor
// registers the event handlers, builds the components from the fields and starts listening; after
// that, field writes arrive in OnFieldChanged, and animation, update and contact events come in
// through the free functions below. SetActive is the gate for being shown: it adds or removes the
// active, renderable and movie components and starts or drops the current animation. Animations
// are held by raw pointer, so the added and removed events have to keep currentAnimation and
// otherAnimations in step with the runs.
constexpr int32_t kObjectNotify = TQuelvarineObject::kNotifyIfDifferent;

void OnAdded(EComponent* receiver, const void* payload) {
    // The payload is the animation pointer itself, not the address of one; events carry const
    // data, so the const has to be cast away.
    static_cast<TObject*>(receiver)->OnAnimationAdded(static_cast<TGAnimation*>(const_cast<void*>(payload)));
}
void OnRemoved(EComponent* receiver, const void* payload) {
    static_cast<TObject*>(receiver)->OnAnimationRemoved(static_cast<TGAnimation*>(const_cast<void*>(payload)));
}
void OnFixedUpdate(EComponent* receiver, const void*) { static_cast<TObject*>(receiver)->OnFixedUpdate(); }
void OnUpdate(EComponent* receiver, const void* payload) {
    // Here the payload is the address of a float with the seconds; an event without one counts as
    // 0.
    static_cast<TObject*>(receiver)->OnUpdate(payload ? *static_cast<const float*>(payload) : 0.0f);
}
void OnContact(EComponent* receiver, const void* payload) { static_cast<TObject*>(receiver)->OnContact(payload); }
void OnContactEnd(EComponent* receiver, const void* payload) {
    static_cast<TObject*>(receiver)->OnContactEnd(payload);
}

} // namespace

TObject::TObject(const TQelObjRef& dataObject) : data(dataObject) {
    TEntityRegistry& registry = GetEntityRegistry();
    const int32_t row = ObjectKindNumber<TObject>();
    registry.RegisterEventHandler(row, EventTypeNumber<AnimationAddedEvent>(), OnAdded);
    registry.RegisterEventHandler(row, EventTypeNumber<AnimationRemovedEvent>(), OnRemoved);
    // The leading :: picks the free functions above; inside the constructor the plain names would
    // mean the members.
    registry.RegisterEventHandler(row, EventTypeNumber<FixedUpdateEvent>(), ::OnFixedUpdate);
    registry.RegisterEventHandler(row, EventTypeNumber<UpdateEvent>(), ::OnUpdate);
    registry.RegisterEventHandler(row, EventTypeNumber<ContactEvent>(), ::OnContact);
    registry.RegisterEventHandler(row, EventTypeNumber<ContactEndEvent>(), ::OnContactEnd);
    Subscribe(row);
    InstallRenderComponentHooks();
    registry.Emplace<TObject*>(entity, this);
    registry.Emplace<TQuelvarineObject*>(entity, data.Get());
    LoadSprite();
    // The component stores the address of the member picture, so LoadSprite can assign another
    // picture later without touching the component.
    registry.Emplace<RSprite>(entity, RSprite{&picture});
    registry.Emplace<RTransform>(entity);
    registry.Emplace<RAlphaField>(entity, RAlphaField{uint32_t(XmlId::ObjectVisibility)});
    registry.Emplace<RColor>(entity);
    // The first call sets the stored visibility with a time of 0, the second leads to the
    // destination over its own time. With visibility 100 and destination 0, the object starts at
    // 100 and fades from there.
    SetEntityAlpha(entity, data.GetInt(XmlId::ObjectVisibility), 0);
    SetEntityAlpha(entity, data.GetInt(XmlId::ObjectDestVisibility),
                   data.GetInt(XmlId::ObjectTimeToDestVisibility));
    TPointList polygon;
    data.GetPointList(XmlId::ObjectPolygon, polygon);
    SetInteractionPolygons(entity, data, polygon);
    UpdateWalkPosition();
    registry.Get<EParent>(entity).zOrder = float(data.GetInt(XmlId::ObjectCenter));
    UpdateScrollFactor();
    ApplyTransform();
    SetActive(EvaluateActive());
    if (!data.IsEmpty()) {
        data.AddListener(this, false);
        // The sprite is listened to as well, because a change of its picture is reported as a
        // field of the sprite object, not of the data object.
        data.GetLink(XmlId::ObjectSprite).AddListener(this, false);
    }
    WatchConditionAndValue(data, this, XmlId::ObjectCondition, XmlId::ObjectValue, watched);
    registry.Emplace<ESnoopField>(entity,
                                  ESnoopField{XmlId::ObjectSnoopAnimation, XmlId::ObjectSnoopAnimationPos});
    UpdateLightmapAffected();
    TComponentOwner owner{data, entity, shader, behaviours, &movie};
    owner.fixtures = &fixtures;
    const bool hasMovie = ReadComponents(owner, XmlId::ObjectComponents);
    // The earlier ApplyTransform ran before the components were read and had no shader to pass on;
    // it is repeated once there is one.
    if (shader) ApplyTransform();
    // SetActive also ran before the components were read, when the movie settings were still at
    // their defaults, so an object that is already active starts its movie here.
    if (hasMovie && registry.Has<EActive>(entity)) StartComponentMovie();
}

TObject::~TObject() {
    // Behaviours are destroyed first, while the entity, its components and the data listeners
    // still exist.
    DestroyBehaviours(behaviours);
    UnwatchConditionAndValue(data, this, XmlId::ObjectCondition, XmlId::ObjectValue, watched);
    if (!data.IsEmpty()) {
        data.RemoveListener(this);
        data.GetLink(XmlId::ObjectSprite).RemoveListener(this);
    }
    const uint32_t own = entity;
    // The entity goes first: hiding the animations below sends it no more events.
    GetEntityRegistry().Destroy(own);
    // The number outlives the entity here: it is only the key under which the animation lists this
    // object as an owner.
    if (currentAnimation) currentAnimation->HideForOwner(int32_t(own));
    currentAnimation = nullptr;
    // A host clears its own record of the current object. Without one, the game's current and
    // saved object links are emptied directly, whichever object they name.
    if (TObjectHost* host = TObjectHost::Get()) {
        host->ResetCurrentObject(own);
    } else if (TQuelvarine* project = data.GetProject()) {
        const TQelObjRef game = project->GetGameObject();
        if (!game.GetLink(XmlId::GameCurrentObject).IsEmpty())
            game.StoreEmptyLink(XmlId::GameCurrentObject, true);
        if (!game.GetLink(XmlId::GameSavedObject).IsEmpty())
            game.StoreEmptyLink(XmlId::GameSavedObject, true);
    }
    // The loop walks a local list, so nothing that hiding an animation sets off can change it
    // during the walk.
    const std::vector<TGAnimation*> others = std::move(otherAnimations);
    for (TGAnimation* other : others) {
        // A pointer may be stale by now, so it is checked before it is dereferenced.
        if (!IsAnimationRunning(other)) continue;
        // RemoveOwner only takes the number off the list; HideForOwner then removes the run if no
        // owner is left.
        other->RemoveOwner(int32_t(own));
        other->HideForOwner(int32_t(own));
    }
    // EComponent's destructor must not destroy the number again: it may have been reused.
    entity = kNoEntity;
    // The program goes last: the entity's shader component pointed to it until now.
    shader.reset();
}

bool TObject::EvaluateActive() const {
    return EvaluateConditionAndValue(data, XmlId::ObjectCondition, XmlId::ObjectConditionNegate,
                                     XmlId::ObjectValue, XmlId::ObjectValueInt, XmlId::ObjectValueOperator);
}

void TObject::LoadSprite() {
    picture.Assign(data.GetLink(XmlId::ObjectSprite).GetSprite(XmlId::SpriteSprite));
}

void TObject::ApplyTransform() {
    ApplyTransformFields(data, entity, XmlId::ObjectRotation, XmlId::ObjectRotationCenter,
                         XmlId::ObjectScaleX, XmlId::ObjectScaleY, XmlId::ObjectOffset, XmlId::ObjectMatrixId,
                         XmlId::ObjectShaderSet, shader.get());
}

void TObject::UpdateWalkPosition() {
    // Position and offset are added: (100, 50) with offset (10, -5) gives (110, 45). This is why a
    // change of the offset has to call this method too.
    const wxPoint at = data.GetPoint(XmlId::ObjectPosition) + data.GetPoint(XmlId::ObjectOffset);
    GetEntityRegistry().EmplaceOrReplace<EWalkPosition>(entity, EWalkPosition{at.x, at.y});
}

void TObject::UpdateScrollFactor() {
    TEntityRegistry& registry = GetEntityRegistry();
    const int32_t x = data.GetInt(XmlId::ObjectScrollFactorX);
    const int32_t y = data.GetInt(XmlId::ObjectScrollFactorY);
    // The fields are percentages, so 50 is stored as 0.5. When both are 100 the factor would be 1,
    // and the component is left out altogether.
    if (x == 100 && y == 100) {
        registry.Remove<RScrollFactor>(entity);
        return;
    }
    const RScrollFactor factor{float(x) / 100.0f, float(y) / 100.0f};
    if (registry.Has<RScrollFactor>(entity))
        registry.Get<RScrollFactor>(entity) = factor;
    else
        registry.Emplace<RScrollFactor>(entity, factor);
}

void TObject::UpdateLightmapAffected() {
    TEntityRegistry& registry = GetEntityRegistry();
    if (data.GetBool(XmlId::ObjectLightmapAffected))
        registry.EmplaceOrReplace<RLightmapAffected>(entity);
    else
        registry.Remove<RLightmapAffected>(entity);
}

void TObject::DropCurrentAnimation() {
    GetEntityRegistry().Remove<RAnimation>(entity);
    TGAnimation* dropped = currentAnimation;
    // Cleared before the animation is told, so that a removal event arriving during HideForOwner
    // finds no current animation to drop a second time.
    currentAnimation = nullptr;
    if (dropped) dropped->HideForOwner(int32_t(entity));
}

void TObject::SetActive(bool active) {
    TEntityRegistry& registry = GetEntityRegistry();
    // Without this return, a value change that leaves the object active would drop its animation
    // and start it again.
    if (registry.Has<EActive>(entity) == active) return;
    if (!active) {
        registry.Remove<RMovie>(entity);
        registry.Remove<ERenderable>(entity);
        registry.Remove<EActive>(entity);
        // Only the current animation is dropped; the list of other animations is left as it is.
        DropCurrentAnimation();
        picture.ReleaseTexture();
        return;
    }
    // The movie is started first so that the RMovie check below can see it.
    StartComponentMovie();
    // An object with no picture, text, movie, particles or animation becomes active without being
    // marked renderable.
    if (picture.GetPathRef().HasText() || registry.Has<RText>(entity) || registry.Has<RMovie>(entity) ||
        registry.Has<RParticles>(entity))
        registry.EmplaceOrReplace<ERenderable>(entity);
    registry.Emplace<EActive>(entity);
    DropCurrentAnimation();
    const TQelObjRef shown = data.GetLink(XmlId::ObjectAnimation);
    if (shown.IsEmpty()) return;
    std::vector<TQelObjRef> own;
    data.GetLinks(XmlId::ObjectAnimations, 0, own);
    // Only an animation from the object's own list is started; with a link to another one the
    // object stays active without it.
    if (std::find(own.begin(), own.end(), shown) == own.end()) return;
    registry.EmplaceOrReplace<ERenderable>(entity);
    currentAnimation = StartAnimation(shown, int32_t(entity), false, 100.0f, -1);
    // RAnimation may exist only together with a current animation, so it is removed when the start
    // returns null.
    if (currentAnimation)
        registry.EmplaceOrReplace<RAnimation>(entity, RAnimation{currentAnimation});
    else
        registry.Remove<RAnimation>(entity);
}

void TObject::StartComponentMovie() { ::StartComponentMovie(entity, data, movie); }

void TObject::OnFieldChanged(int32_t fieldId, TQuelvarineObject* object) {
    switch (fieldId) {
    case XmlId::ObjectCondition:
        WatchConditionAndValue(data, this, XmlId::ObjectCondition, XmlId::ObjectValue, watched);
        break;
    case XmlId::ObjectSprite:
        // The object passed in is treated as the former sprite: it loses the listener here, and
        // the case below adds one to the sprite now linked.
        TQelObjRef(object).RemoveListener(this);
        [[fallthrough]];
    case XmlId::SpriteSprite:
        data.GetLink(XmlId::ObjectSprite).AddListener(this, false);
        LoadSprite();
        // A new picture must not make a hidden object renderable; SetActive does that when the
        // object is shown.
        if (GetEntityRegistry().Has<EActive>(entity) && picture.GetPathRef().HasText())
            GetEntityRegistry().EmplaceOrReplace<ERenderable>(entity);
        break;
    case XmlId::ConditionValue:
    case XmlId::ValueInt:
    case XmlId::ObjectValueOperator:
    case XmlId::ObjectValueInt:
        // These fields feed the condition or the value comparison, so the result may flip.
        // SetActive returns at once when it does not, while the hover is refreshed either way.
        SetActive(EvaluateActive());
        if (TObjectHost* host = TObjectHost::Get()) host->RefreshHover();
        break;
    case XmlId::ObjectPosition:
        UpdateWalkPosition();
        break;
    case XmlId::ObjectScrollFactorX:
    case XmlId::ObjectScrollFactorY:
        UpdateScrollFactor();
        break;
    case XmlId::ObjectVisibility:
        // Moving the destination along keeps a running fade from carrying on to its old target. If
        // the value differs, this write comes back through the ObjectDestVisibility case, so the
        // immediate opacity is set after it.
        data.SetInt(XmlId::ObjectDestVisibility, data.GetInt(XmlId::ObjectVisibility), kObjectNotify);
        SetEntityAlpha(entity, data.GetInt(XmlId::ObjectVisibility), 0);
        break;
    case XmlId::ObjectDestVisibility:
        SetEntityAlpha(entity, data.GetInt(XmlId::ObjectDestVisibility),
                       data.GetInt(XmlId::ObjectTimeToDestVisibility));
        break;
    case XmlId::ObjectOffset:
    case XmlId::ObjectRotation:
    case XmlId::ObjectRotationCenter:
    case XmlId::ObjectShaderSet:
    case XmlId::ObjectMatrixId:
    case XmlId::ObjectScaleX:
    case XmlId::ObjectScaleY:
        ApplyTransform();
        UpdateWalkPosition();
        // A move or turn only shifts the body, while a new scale changes its shapes. The stored
        // fixtures are unscaled, so rescales do not add up: doubling and then setting half ends at
        // half the size, not at the full one.
        if (fieldId == XmlId::ObjectOffset || fieldId == XmlId::ObjectRotation) MoveObjectBody(entity, data);
        if (fieldId == XmlId::ObjectScaleX || fieldId == XmlId::ObjectScaleY)
            RescaleObjectBody(entity, data, fixtures);
        break;
    case XmlId::ObjectScale: {
        const float scale = data.GetFloat(XmlId::ObjectScale);
        // The common scale does no work of its own: an axis write that changes the value comes
        // back as a field change, which updates the transform and the body.
        data.SetFloat(XmlId::ObjectScaleX, scale, kObjectNotify);
        data.SetFloat(XmlId::ObjectScaleY, scale, kObjectNotify);
        break;
    }
    case XmlId::ObjectValue:
        TQelObjRef(object).RemoveListener(this);
        if (!data.GetLink(XmlId::ObjectValue).IsEmpty())
            data.GetLink(XmlId::ObjectValue).AddListener(this, false);
        break;
    case XmlId::ObjectLightmapAffected:
        UpdateLightmapAffected();
        break;
    default: break;
    }
}

void TObject::OnAnimationAdded(TGAnimation* animation) {
    // The snoop animation is drawn by the snoop pass, not as one of the object's own.
    if (!animation || animation->animation == data.GetLink(XmlId::ObjectSnoopAnimation)) return;
    TEntityRegistry& registry = GetEntityRegistry();
    if (animation->animation == data.GetLink(XmlId::ObjectAnimation)) {
        // A new run of the shown animation replaces the old one; the comparison keeps a run that
        // is already current from being hidden when it is announced again.
        if (currentAnimation && currentAnimation != animation) currentAnimation->HideForOwner(int32_t(entity));
        currentAnimation = animation;
        registry.EmplaceOrReplace<RAnimation>(entity, RAnimation{animation});
    } else if (std::find(otherAnimations.begin(), otherAnimations.end(), animation) ==
               otherAnimations.end()) {
        otherAnimations.push_back(animation);
        // The component points to the member list, so later additions show up in it without
        // another write; OnAnimationRemoved takes it away when the list runs empty.
        registry.EmplaceOrReplace<RAnimations>(entity, RAnimations{&otherAnimations});
    }
    registry.EmplaceOrReplace<ERenderable>(entity);
}

void TObject::OnAnimationRemoved(TGAnimation* animation) {
    TEntityRegistry& registry = GetEntityRegistry();
    // OnAnimationAdded keeps the snoop animation out of the object's own pointers, so its removal
    // is complete once the snoop component is gone.
    if (registry.Has<RSnoop>(entity) && registry.Get<RSnoop>(entity).animation == animation) {
        registry.Get<RSnoop>(entity).animation = nullptr;
        registry.Remove<RSnoop>(entity);
        return;
    }
    // The run is already on its way out, so its pointer is simply forgotten; calling HideForOwner
    // here would ask for the same removal again.
    if (animation == currentAnimation) {
        currentAnimation = nullptr;
        registry.Remove<RAnimation>(entity);
    }
    const auto found = std::find(otherAnimations.begin(), otherAnimations.end(), animation);
    if (found != otherAnimations.end()) otherAnimations.erase(found);
    if (otherAnimations.empty()) registry.Remove<RAnimations>(entity);
}

// Events without a time of their own pass 0 seconds; only OnUpdate hands on an elapsed time.
void TObject::OnFixedUpdate() { TellBehaviours(behaviours, BehaviourEvent::FixedUpdate, 0.0f); }
void TObject::OnUpdate(float seconds) { TellBehaviours(behaviours, BehaviourEvent::Update, seconds); }
void TObject::OnContact(const void* contact) { TellBehaviours(behaviours, BehaviourEvent::Contact, 0.0f, contact); }
void TObject::OnContactEnd(const void* contact) {
    TellBehaviours(behaviours, BehaviourEvent::ContactEnd, 0.0f, contact);
}

void TObject::AttachBehaviour(void* behaviour) {
    // The entity is marked renderable only when the free function returns true; without the :: the
    // name would mean this method.
    if (::AttachBehaviour(behaviours, behaviour, data, entity)) GetEntityRegistry().EmplaceOrReplace<ERenderable>(entity);
}

bool TObject::RemoveBehaviour(void* behaviour) {
    return ::RemoveBehaviour(behaviours, behaviour);
}
