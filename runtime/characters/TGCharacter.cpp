// TGCharacter: construction and teardown, placement, outfits, the per-frame update, the
// walking sound and following.
#include "runtime/characters/TGCharacter.h"

#include <algorithm>

#include "data/game/AnimationMedia.h"
#include "data/game/GameXmlIds.h"
#include "data/game/OutfitDirections.h"
#include "data/model/TQuelvarine.h"
#include "data/model/TQuelvarineObject.h"
#include "platform/NumberConversion.h"
#include "runtime/characters/CharacterDirections.h"
#include "runtime/characters/TCharacterServices.h"
#include "runtime/entities/ComponentTypes.h"
#include "runtime/entities/EntityEvents.h"
#include "runtime/entities/EntitySetup.h"
#include "runtime/entities/TEntityRegistry.h"
#include "runtime/objects/AnimationEvents.h"
#include "runtime/objects/AttachedBehaviours.h"
#include "runtime/objects/EntitySystems.h"
#include "runtime/objects/RenderComponents.h"
#include "runtime/objects/RunningAnimations.h"

namespace {

constexpr int32_t kCharacterNotify = TQuelvarineObject::kNotifyIfDifferent;
constexpr int32_t kCharacterQuiet = TQuelvarineObject::kQuietIfDifferent;
constexpr int32_t kFollowRetryMs = 1000;

// The constructor adds to this list and the destructor removes, so Find meets only characters that
// are alive. The pointers are not owned.
std::vector<TGCharacter*>& RunningCharacters() {
    static std::vector<TGCharacter*> characters;
    return characters;
}

// The registry takes plain functions, so these four handlers cast the receiver back to the
// character and forward to its member. For an added or removed animation the payload is the
// animation itself, not a pointer to a pointer.
void OnAdded(EComponent* receiver, const void* payload) {
    static_cast<TGCharacter*>(receiver)->OnAnimationStarted(static_cast<TGAnimation*>(const_cast<void*>(payload)));
}
void OnRemoved(EComponent* receiver, const void* payload) {
    static_cast<TGCharacter*>(receiver)->OnAnimationStopped(static_cast<TGAnimation*>(const_cast<void*>(payload)));
}
void OnFixedUpdate(EComponent* receiver, const void*) { static_cast<TGCharacter*>(receiver)->OnFixedUpdate(); }
void OnUpdate(EComponent* receiver, const void* payload) {
    // An update event without a payload counts as 0 seconds.
    static_cast<TGCharacter*>(receiver)->OnUpdate(payload ? *static_cast<const float*>(payload) : 0.0f);
}

// Appends one direction per animation in list order, so entry i of the directions belongs to entry
// i of the animations. The caller must empty the directions and settle the order of the animations
// first.
void ReadDirections(const std::vector<TQelObjRef>& animations, std::vector<int32_t>& directions) {
    for (const TQelObjRef& animation : animations) {
        directions.push_back(animation.GetInt(XmlId::AnimationDirection));
        animation.SetBool(XmlId::AnimationMove, true, kCharacterNotify);
        animation.SetInt(XmlId::AnimationNumberOfLoops, 0, kCharacterNotify);
    }
}

} // namespace

// Creates the entity's components and starts the character standing on the given scene. Outfit,
// position and way system are not read here; Restore takes them from the data object, and until an
// outfit is set the animation lists are empty.
TGCharacter::TGCharacter(const TQelObjRef& characterObject, const TQelObjRef& sceneObject) : data(characterObject) {
    TEntityRegistry& registry = GetEntityRegistry();
    registry.Emplace<RTransform>(entity);
    registry.Emplace<RAlphaField>(entity, RAlphaField{uint32_t(XmlId::CharacterVisibility)});
    registry.Emplace<EInteractable>(entity);
    registry.Emplace<EInteractWithAnimation>(entity);
    registry.Emplace<TGCharacter*>(entity, this);
    registry.Emplace<TGWaySystem*>(entity, &waySystem);
    registry.Emplace<EWalkPosition>(entity);
    if (data.GetBool(XmlId::CharacterActive)) registry.Emplace<EActive>(entity);
    registry.Emplace<RLightmapAffected>(entity);
    const int32_t row = ObjectKindNumber<TGCharacter>();
    registry.RegisterEventHandler(row, EventTypeNumber<AnimationAddedEvent>(), OnAdded);
    registry.RegisterEventHandler(row, EventTypeNumber<AnimationRemovedEvent>(), OnRemoved);
    // The leading :: is needed here and in the next registration: inside the class the plain name
    // would mean the member function.
    registry.RegisterEventHandler(row, EventTypeNumber<FixedUpdateEvent>(), ::OnFixedUpdate);
    registry.RegisterEventHandler(row, EventTypeNumber<UpdateEvent>(), ::OnUpdate);
    Subscribe(row);
    // The entity keeps the address of the member list, not a copy, so behaviours built or attached
    // later are seen without touching the component again.
    registry.Emplace<RBehaviours>(entity, RBehaviours{&behaviours});
    ApplyTransformFields(data, entity, -1, -1, XmlId::CharacterScaleX, XmlId::CharacterScaleY, -1, -1,
                         XmlId::CharacterShaderSet, nullptr);
    registry.Emplace<RColor>(entity);
    registry.Emplace<TQuelvarineObject*>(entity, data.Get());
    data.SetInt(XmlId::CharacterState, kStateStanding, kCharacterQuiet);
    data.StoreLink(XmlId::CharacterScene, sceneObject, false, false);
    data.SetInt(XmlId::CharacterAnimState, 0, kCharacterQuiet);
    RunningCharacters().push_back(this);
}

// Behaviours are destroyed first, while the entity they were created for still exists. Leaving the
// list of running characters comes next, so that Find no longer returns this character during the
// rest of the teardown.
TGCharacter::~TGCharacter() {
    DestroyBehaviours(behaviours);
    auto& characters = RunningCharacters();
    characters.erase(std::remove(characters.begin(), characters.end(), this), characters.end());
    // HideForOwner below still needs the number after the entity is gone.
    const uint32_t own = entity;
    // The entity goes first: hiding the animation sends it no more events.
    GetEntityRegistry().Destroy(own);
    // The pointer is used only once IsAnimationRunning has confirmed it.
    if (current && IsAnimationRunning(current)) current->HideForOwner(int32_t(own));
    current = nullptr;
    // Whatever runs after this, the base class destructor included, must not find the number of
    // the destroyed entity.
    entity = kNoEntity;
}

void TGCharacter::BuildBehaviours() {
    CreateComponentBehaviours(behaviours, data, XmlId::CharacterComponents, entity);
}

void TGCharacter::ReleaseBehaviours() { DestroyBehaviours(behaviours); }

void TGCharacter::AttachBehaviour(void* behaviour) { ::AttachBehaviour(behaviours, behaviour, data, entity); }

bool TGCharacter::RemoveBehaviour(void* behaviour) { return ::RemoveBehaviour(behaviours, behaviour); }

void TGCharacter::OnFixedUpdate() { TellBehaviours(behaviours, BehaviourEvent::FixedUpdate, 0.0f); }

void TGCharacter::OnUpdate(float seconds) { TellBehaviours(behaviours, BehaviourEvent::Update, seconds); }

TGCharacter* TGCharacter::Find(const TQelObjRef& characterObject) {
    if (!characterObject.IsSet()) return nullptr;
    for (TGCharacter* character : RunningCharacters())
        if (character->data == characterObject) return character;
    return nullptr;
}

TQelObjRef TGCharacter::GameObject() const {
    TQuelvarine* project = data.GetProject();
    return project ? project->GetGameObject() : TQelObjRef();
}

bool TGCharacter::OnCurrentScene() const {
    const TQelObjRef scene = data.GetLink(XmlId::CharacterScene);
    // The test for a set link matters: a character without a scene would otherwise equal a game
    // without a current scene.
    return scene.IsSet() && scene == GameObject().GetLink(XmlId::GameCurrentScene);
}

bool TGCharacter::IsTalking() const {
    // Asks the data object's animation kind, not the running state, so a change of state alone
    // does not alter the answer.
    return data.GetInt(XmlId::CharacterAnimState) == kTalk;
}

int32_t TGCharacter::GetDirection() const {
    // While a model animation plays in this state, the direction reached so far in the turn is
    // kept apart from the data object's field; in every other case the field is the answer.
    if (state == kStatePlaying && current && current->HasModelAnimation()) return turnDirection3D;
    return data.GetInt(XmlId::CharacterDirection);
}

TQelObjRef TGCharacter::GetAnimationObject() const {
    return current ? current->GetAnimationObject() : TQelObjRef();
}

TRect TGCharacter::GetTextPosition() const {
    if (current && current->HasBonesAnimation() && current->GetSkeletonTrack() >= 0) {
        // Posed at the character's time and place without drawing: the bounds are current.
        current->DrawBones(Matrix3::Identity(), 1, 0, true);
        return current->GetSkeleton()->GetTrackBounds(current->GetSkeletonTrack());
    }
    // Covers a missing animation, one that is not made of pictures, and one without a current
    // picture.
    if (!current || !current->IsPictureAnimation() || !current->GetCurrentPicture()) return TRect();
    const wxPoint at = current->GetFrameOffset(); // the frame's top left in the scene
    const TSprite& sprite = current->GetCurrentPicture()->GetSprite();
    // The size is a percentage: a picture 200 wide at size 50 gives a rectangle 100 wide. Only the
    // extent is scaled here; the offset is taken as it comes.
    const float factor = data.GetFloat(XmlId::CharacterSize) / 100.0f;
    return TRect(at.x, at.y, ClampToInt32(float(sprite.GetWidth()) * factor),
                 ClampToInt32(float(sprite.GetHeight()) * factor));
}

void TGCharacter::StorePosition() {
    data.SetPoint(XmlId::CharacterPosition, position, kCharacterQuiet);
}

// The entity follows the position: walk position and drawing order by y.
void TGCharacter::SyncPosition() {
    TEntityRegistry& registry = GetEntityRegistry();
    registry.EmplaceOrReplace<EWalkPosition>(entity, EWalkPosition{position.x, position.y});
    registry.Get<EParent>(entity).zOrder = float(position.y);
    StorePosition();
}

void TGCharacter::SetPosition(const wxPoint& point) {
    // The point, its float copies and, through SyncPosition, the entity and the data object must
    // all agree. Changing one alone would leave the others at the old place.
    position = point;
    floatX = float(point.x);
    floatY = float(point.y);
    SyncPosition();
    StopWalking();
}

// Writes the running state and its copy in the data object together. Code that assigns the member
// directly, as Restore and SetOutfit do, does not write the field at that point.
void TGCharacter::SetState(int32_t value) {
    state = value;
    data.SetInt(XmlId::CharacterState, value, kCharacterQuiet);
}

void TGCharacter::RemoveRenderAnimation() {
    GetEntityRegistry().Remove<RAnimation>(entity);
}

// Moves the character at once: scene and position are stored before anything is stopped or
// recalculated, so the later steps work with the new place. The way system and the action areas
// follow, and the animation is chosen last, from the final state.
void TGCharacter::PlaceOnScene(const TQelObjRef& scene, const wxPoint& point, int32_t direction) {
    data.StoreLink(XmlId::CharacterScene, scene, false, false);
    position = point;
    floatX = float(point.x);
    floatY = float(point.y);
    SyncPosition();
    // A direction of -1 keeps the present one, with its animation index.
    if (direction != -1) {
        animationIndex = ChooseDirectionAnimation(direction, 0);
        data.SetInt(XmlId::CharacterDirection, direction, kCharacterQuiet);
    }
    StopWalking();
    data.SetInt(XmlId::CharacterState, state, kCharacterQuiet);
    StopAllAnimations();
    // Replaced only after the walk has ended, because the old path belongs to the former scene's
    // way system.
    SetWaySystem(scene.GetLink(XmlId::SceneCurrentWaySystem));
    // Emptied first, so the areas of the former scene take no part in the check at the new
    // position.
    actionAreas.clear();
    UpdateActionAreas();
    UpdateAnimationState();
}

void TGCharacter::Restore() {
    const TQelObjRef dataOutfit = data.GetLink(XmlId::CharacterCurrentOutfit);
    // SetOutfit returns at once for an unchanged outfit, so this branch itself chooses the
    // animation for the stored direction and attaches the entity to the animations.
    if (dataOutfit == outfit) {
        animationIndex = ChooseDirectionAnimation(data.GetInt(XmlId::CharacterDirection), 0);
        AttachEntityToAnimations(entity);
    } else {
        SetOutfit(dataOutfit);
    }
    SetCommentSet(data.GetLink(XmlId::CharacterCurrentCommentSet));
    TEntityRegistry& registry = GetEntityRegistry();
    if (data.GetBool(XmlId::CharacterActive))
        registry.EmplaceOrReplace<EActive>(entity);
    else registry.Remove<EActive>(entity);
    // Must precede the call to WalkTo below, so that a resumed walk begins at the stored place.
    position = data.GetPoint(XmlId::CharacterPosition);
    floatX = float(position.x);
    floatY = float(position.y);
    SyncPosition();
    SetWaySystem(data.GetLink(XmlId::CharacterScene).GetLink(XmlId::SceneCurrentWaySystem));
    // Read only after SetWaySystem, which stops a character that is neither in state 0 nor
    // standing. Read earlier, a stored walk would be ended there instead of being resumed below.
    state = data.GetInt(XmlId::CharacterState);
    walkingSound = data.GetPath(XmlId::CharacterWalkingSound);
    hasSound = !walkingSound.empty();
    // Cleared so that the next UpdateWalkingSound starts the sound again instead of only adjusting
    // it.
    soundPlaying = false;
    // The walk is started afresh from the stored destination; no path is read from the data
    // object.
    if (state == kStateWalking) WalkTo(data.GetPoint(XmlId::CharacterDestination), false, false, false);
    // A random animation is not resumed; the character stands, and the timer reset at the end
    // gives a new delay.
    if (data.GetInt(XmlId::CharacterAnimState) == kRandom)
        data.SetInt(XmlId::CharacterAnimState, kStanding, kCharacterQuiet);
    // Visibility is a percentage and alpha a fraction: 40 becomes 0.4. The target visibility and
    // its remaining time are handed over separately below.
    registry.Get<RColor>(entity).alpha = float(data.GetInt(XmlId::CharacterVisibility)) / 100.0f;
    PassItemsToInterfaces();
    UpdateActionAreas();
    SetEntityAlpha(entity, data.GetInt(XmlId::CharacterDestVisibility),
                   data.GetInt(XmlId::CharacterTimeToDestVisibility));
    ResetRandomTimer();
}

// Unlike Restore, this leaves position, state, activity and way system as they are. An unchanged
// outfit is not rebuilt, since SetOutfit returns early for it.
void TGCharacter::ReloadFromData() {
    SetOutfit(data.GetLink(XmlId::CharacterCurrentOutfit));
    SetCommentSet(data.GetLink(XmlId::CharacterCurrentCommentSet));
    walkingSound = data.GetPath(XmlId::CharacterWalkingSound);
    hasSound = !walkingSound.empty();
    ResetRandomTimer();
    movementTime = 0;
}

void TGCharacter::SetWaySystem(const TQelObjRef& wayObject) {
    hasBorder = waySystem.Load(wayObject);
    // A path under way was made for the previous way system, so a busy character stops. State 0
    // and standing have nothing to stop.
    if (state != 0 && state != kStateStanding) StopWalking();
}

// Rebuilds everything derived from the outfit: the animation lists, their directions, the turns
// and the chosen index. The running animations are stopped before the lists that hold their
// objects are cleared.
void TGCharacter::SetOutfit(const TQelObjRef& newOutfit) {
    if (newOutfit == outfit) return;
    if (kind != kAction) StopCharacterAnimation(0);
    StopAllAnimations();
    outfit = newOutfit;
    walkAnimations.clear();
    talkAnimations.clear();
    standingAnimations.clear();
    turnAnimations.clear();
    // The direction lists and turn pairs are filled by appending, so leftovers would shift their
    // entries against the animation lists.
    walkDirections.clear();
    talkDirections.clear();
    standingDirections.clear();
    turnPairs.clear();
    rotation.Reset();
    outfit.GetLinks(XmlId::OutfitTalkAnimations, 1, talkAnimations);
    outfit.GetLinks(XmlId::OutfitStandingAnimations, 1, standingAnimations);
    outfit.GetLinks(XmlId::OutfitWalkAnimations, 1, walkAnimations);
    // The choice by direction needs the lists in ascending direction, and a direction nobody
    // drew would leave the character unseen: it takes the nearest drawn one.
    for (std::vector<TQelObjRef>* list : {&talkAnimations, &standingAnimations, &walkAnimations})
        ArrangeDirectedAnimations(*list);
    // Directions are read only after arranging, because arranging can change order and content,
    // and an index must mean the same entry in both lists.
    ReadDirections(talkAnimations, talkDirections);
    ReadDirections(standingAnimations, standingDirections);
    ReadDirections(walkAnimations, walkDirections);
    // Collected in a local list first, as a full rotation is kept apart and must not take a place
    // among the ordinary turns.
    std::vector<TQelObjRef> turns;
    outfit.GetLinks(XmlId::OutfitTurnAnimations, 1, turns);
    for (const TQelObjRef& turn : turns) {
        const int32_t from = turn.GetInt(XmlId::AnimationDirection),
                      to = turn.GetInt(XmlId::AnimationEndDirection);
        // Equal start and end directions mark a full rotation, for example 0 to 0; with several of
        // them the last one is kept. A turn from 90 to 180 goes on to the pairs instead.
        if (from == to) {
            rotation = turn;
            turn.SetInt(XmlId::AnimationNumberOfLoops, 2, kCharacterNotify);
            continue;
        }
        // Pair i describes entry i of the turn animations, so both lists must grow together.
        turnPairs.push_back({from, to});
        turn.SetInt(XmlId::AnimationNumberOfLoops, 1, kCharacterNotify);
        turnAnimations.push_back(turn);
    }
    // The former index pointed into the lists just replaced, so it is chosen again from the stored
    // direction and animation kind.
    animationIndex = ChooseDirectionAnimation(data.GetInt(XmlId::CharacterDirection),
                                              data.GetInt(XmlId::CharacterAnimState));
    TCharacterServices* services = TCharacterServices::Get();
    // A speech in progress outlasts the change of outfit: the state has to be set before the
    // update below.
    if (services && services->IsCharacterTalking(data)) state = kStateTalking;
    UpdateAnimationState();
}

void TGCharacter::SetWalkingSound(const wxString& path) {
    // Must come before the new path is stored, because a playing sound is stopped by its path.
    StopWalkingSound();
    walkingSound = path;
    hasSound = !path.empty();
    // Starts the new sound at once if the character is already walking on the current scene.
    UpdateWalkingSound();
}

void TGCharacter::StopWalkingSound() {
    TCharacterServices* services = TCharacterServices::Get();
    if (soundPlaying && services) services->StopWalkingSound(walkingSound);
    // Cleared even without services, so the flag never claims a sound that nobody could stop.
    soundPlaying = false;
}

void TGCharacter::UpdateWalkingSound() {
    TCharacterServices* services = TCharacterServices::Get();
    if (!services) return;
    // All three are needed: walking, a sound path, and being on the scene now shown.
    const bool play = state == kStateWalking && hasSound && OnCurrentScene();
    // Leaves only when no sound is wanted and none plays. A sound that is wanted and already
    // playing goes on, since its level has to follow the character.
    if (play == soundPlaying && !play) return;
    if (!play) {
        services->StopWalkingSound(walkingSound);
        soundPlaying = false;
        return;
    }
    // Scene coordinates become screen coordinates by taking off the scroll: x 900 with a scroll of
    // 500 is 400 on the screen.
    const TSoundLevel level = WalkingSoundLevel(
        data.GetFloat(XmlId::CharacterSize), position.x - services->GetScrollX(), services->GetScreenWidth());
    if (soundPlaying) {
        services->UpdateWalkingSound(walkingSound, level.volume, level.balance);
        return;
    }
    services->PlayWalkingSound(walkingSound, level.volume, level.balance);
    soundPlaying = true;
}

void TGCharacter::SetActive(bool active) {
    TEntityRegistry& registry = GetEntityRegistry();
    if (!active && registry.Has<EActive>(entity) && current) {
        TGAnimation* stopped = current;
        // Cleared before the call, so that an event raised while hiding finds no current animation
        // in this character.
        current = nullptr;
        stopped->HideForOwner(int32_t(entity));
        RemoveRenderAnimation();
    }
    if (active) registry.EmplaceOrReplace<EActive>(entity);
    else registry.Remove<EActive>(entity);
}

// One frame: the sound, then timers, animation and movement on the current scene, or hiding
// elsewhere, and finally the checks on other characters. The sound comes before the scene test, so
// that a character which has left the scene also falls silent.
void TGCharacter::Update(int32_t deltaMs) {
    UpdateWalkingSound();
    if (OnCurrentScene()) {
        // The timers stand still off the current scene, so random animations and follow retries do
        // not come due there.
        movementTime += deltaMs;
        turnTime3D += deltaMs;
        idleTime += deltaMs;
        followTimer += deltaMs;
        CheckRandomAnimation();
        UpdateAnimationState();
        UpdateMovement();
    } else {
        TEntityRegistry& registry = GetEntityRegistry();
        if (registry.Has<RSnoop>(entity) && registry.Get<RSnoop>(entity).animation) registry.Remove<RSnoop>(entity);
        TCharacterServices* services = TCharacterServices::Get();
        // While the game is changing to this character's scene, its animation is kept, ready for
        // when the scene appears.
        const bool arriving = services && services->IsChangingToScene(data.GetLink(XmlId::CharacterScene));
        if (current && !arriving) {
            TGAnimation* stopped = current;
            current = nullptr;
            stopped->HideForOwner(int32_t(entity));
            RemoveRenderAnimation();
        }
    }
    const TQelObjRef actionCharacter = data.GetLink(XmlId::CharacterActionCharacter);
    // The position is read from the target character, not from this one. Only when it is (-1, -1)
    // does being near the target count as having reached it here.
    if (actionCharacter.IsSet() &&
        actionCharacter.GetPoint(XmlId::CharacterActionDestPosition) == wxPoint(-1, -1)) {
        TGCharacter* target = Find(actionCharacter);
        if (target && target->IsNear(*this, false)) {
            if (TCharacterServices* services = TCharacterServices::Get())
                services->RunDestinationCommand(actionCharacter, target->GetEntity());
            // Tested after the command has run, so a state the command sets is respected: a
            // playing animation is not broken off.
            if (state != kStatePlaying) StopWalking();
        }
    }
    UpdateFollowing();
}

void TGCharacter::UpdateFollowing() {
    const TQelObjRef followed = data.GetLink(XmlId::CharacterFollowCharacter);
    TGCharacter* other = Find(followed);
    // Following works only within one scene. If the other character is not running or is
    // elsewhere, the retry timer is left as it is.
    if (!other || data.GetLink(XmlId::CharacterScene) != followed.GetLink(XmlId::CharacterScene)) return;
    if (IsNear(*other, true)) {
        StopWalking();
        const TQelObjRef action = data.GetLink(XmlId::CharacterFollowAction);
        TCharacterServices* services = TCharacterServices::Get();
        if (action.IsSet() && services) services->StartAction(action);
        // After contact is lost, a full retry interval passes before a new destination is set.
        followTimer = 0;
        return;
    }
    // The destination is renewed at most once per 1000 ms: with frames of 16 ms, after 63 updates
    // on the current scene.
    if (followTimer < kFollowRetryMs) return;
    // Only the field is written, with notification; WalkTo is not called here. The point is where
    // the other character stands now, so one that keeps moving is pursued in stages.
    data.SetPoint(XmlId::CharacterDestination, other->GetPosition(), kCharacterNotify);
    followTimer = 0;
}
