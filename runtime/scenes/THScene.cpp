// THScene: construction, the steps of a scene change, characters, and field reactions.
#include "runtime/scenes/THScene.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "data/game/GameXmlIds.h"
#include "data/model/TQuelvarineObject.h"
#include "graphics/particles/TParticles.h"
#include "runtime/actions/ActionInterpreter.h"
#include "runtime/actions/RunningActions.h"
#include "runtime/actions/TActionSkipState.h"
#include "runtime/characters/TGCharacter.h"
#include "runtime/control/TMSavegame.h"
#include "runtime/entities/ComponentTypes.h"
#include "runtime/entities/EntityComponents.h"
#include "runtime/entities/EntityEvents.h"
#include "runtime/entities/TEntityRegistry.h"
#include "runtime/objects/RenderComponents.h"
#include "runtime/objects/RunningAnimations.h"
#include "runtime/objects/TComponentScripts.h"
#include "runtime/objects/TObject.h"
#include "runtime/scenes/SceneLayout.h"
#include "runtime/scenes/TSceneServices.h"

namespace {

// Takes one scene from construction to its end: the constructor builds the entity and hooks up its
// events, Attach binds the scene object, Start fills and shows the scene, Leave stops it and the
// destructor frees what is left. Two file-wide pointers, the shown and the outgoing scene, let the
// static character functions reach the scene on screen. Those functions place the character first
// and then have the shown scene gather its characters again. Field changes of the scene object
// arrive in OnFieldChanged, which renews only the part concerned. Attach must come before Start,
// since Prepare and CreateObjects read everything from the attached object.
constexpr int32_t kSceneNotify = TQuelvarineObject::kNotifyIfDifferent;
constexpr int32_t kQuiet = TQuelvarineObject::kQuietIfDifferent;
constexpr int32_t kAtBeginningOfScene = 31, kAtEndOfScene = 32;

// The key of objectIndex; inserts, lookups and erases must all build it this way to agree.
uint32_t IdOf(const TQelObjRef& object) {
    return uint32_t(object.GetId().id);
}

THScene* shownScene = nullptr;    // started and not yet left
THScene* outgoingScene = nullptr; // kept during a fade

// Handlers are plain functions, so the scene arrives as its EComponent base. The cast back holds
// because the constructor registers the handlers under THScene's own kind number.
void OnSceneFixedUpdate(EComponent* receiver, const void*) {
    static_cast<THScene*>(receiver)->OnFixedUpdate();
}
// An event without a payload counts as 0 seconds, so the behaviours still get their update.
void OnSceneUpdate(EComponent* receiver, const void* seconds) {
    static_cast<THScene*>(receiver)->OnUpdate(seconds ? *static_cast<const float*>(seconds) : 0.0f);
}

} // namespace

THScene::THScene() {
    InstallRenderComponentHooks();
    TEntityRegistry& registry = GetEntityRegistry();
    registry.Emplace<ERenderable>(entity);
    // The sprite is given the address of the member, so the picture can be loaded and released
    // later without touching the component.
    registry.Emplace<RSprite>(entity, RSprite{&background});
    registry.Emplace<RTransform>(entity);
    registry.Emplace<RSceneScroll>(entity);
    registry.Emplace<RColor>(entity);
    registry.Emplace<RBrightness>(entity);
    registry.Emplace<EActive>(entity);
    registry.Emplace<THScene*>(entity, this);
    // The cast picks the base that matches the component's type: with several base classes its
    // address can differ from that of the scene itself.
    registry.Emplace<TSceneLighting*>(entity, static_cast<TSceneLighting*>(this));
    const int32_t row = ObjectKindNumber<THScene>();
    registry.SetKindObject(entity, row, this);
    registry.RegisterEventHandler(row, EventTypeNumber<FixedUpdateEvent>(), OnSceneFixedUpdate);
    registry.RegisterEventHandler(row, EventTypeNumber<UpdateEvent>(), OnSceneUpdate);
    Subscribe(row);
}

// The two pointers are cleared first, so no static function can reach a scene that is half
// destroyed. The objects go before the scene's entity, and the pixel blocks are freed after
// DeleteLightmaps has dropped the pictures that use them.
THScene::~THScene() {
    if (shownScene == this) shownScene = nullptr;
    if (outgoingScene == this) outgoingScene = nullptr;
    Detach();
    ReleaseBehaviours();
    ClearObjects();
    // Still set here only when the scene is destroyed without Leave, which resets it to -1.
    if (particleEntity >= 0) GetEntityRegistry().Destroy(uint32_t(particleEntity));
    GetEntityRegistry().Destroy(entity);
    entity = kNoEntity;
    DeleteLightmaps();
    for (TPixelBlock& block : lightmapBlocks)
        std::free(block.data);
}

void THScene::Attach(const TQelObjRef& scene) {
    // An empty reference returns before Detach, so the present scene object stays attached and
    // listened to.
    if (scene.IsEmpty()) return;
    Detach();
    data = scene;
    data.AddListener(this, false);
}

// Only the listener goes; `data` keeps its reference, so the scene object can still be read
// afterwards.
void THScene::Detach() {
    if (!data.IsEmpty()) data.RemoveListener(this);
}

bool THScene::IsMenu(const TQelObjRef& scene) {
    return scene.GetBool(XmlId::SceneIsMenu);
}

THScene* THScene::GetShown() {
    return shownScene;
}

// No ownership is taken. The destructor resets the pointer if the scene dies while it is still the
// outgoing one.
void THScene::SetOutgoing(THScene* scene) {
    outgoingScene = scene;
}

void THScene::Start() {
    // Set before the other steps, because actions and behaviours started below may place
    // characters, and PlaceIntoScene must then find this scene as the shown one.
    shownScene = this;
    TSceneServices* services = TSceneServices::Get();
    Prepare();
    CreateObjects();
    if (services) services->AttachTextToObject();
    StartParticles();
    snoopState = kSnoopOff;
    UpdateAnimations(0);
    // The beginning actions come after the objects, characters and particles exist, so they can
    // work on a complete scene.
    StartActionsOfType(kAtBeginningOfScene);
    // (-1, -1) means that no scroll is pending, also when there are no services. A pending (0, 0)
    // is a real position and is scrolled to.
    const wxPoint pending = services ? services->TakePendingScroll() : wxPoint(-1, -1);
    if (pending == wxPoint(-1, -1)) {
        if (services) services->ScrollToCurrentCharacter();
    } else {
        ScrollToPending(GetEntityRegistry().Get<RSceneScroll>(entity), pending);
    }
}

void THScene::StartParticles() {
    const TQelObjRef container = data.GetLink(XmlId::SceneParticleSystem);
    TComponentScripts* scripts = TComponentScripts::Get();
    if (container.IsEmpty() || !scripts) return;
    const std::string settings = container.GetString(XmlId::ParticleContainerSettings).ToUtf8();
    if (settings.empty()) return;
    TEntityRegistry& registry = GetEntityRegistry();
    // The parent is set only around Create, so that this entity alone becomes a child of the scene
    // and entities made later do not.
    registry.SetCreationParent(int32_t(entity));
    const uint32_t e = registry.Create();
    registry.SetCreationParent(-1);
    registry.Get<EParent>(e).zOrder = 10000;
    registry.Emplace<ERenderable>(e);
    registry.Emplace<EActive>(e);
    registry.Emplace<RColor>(e);
    registry.Emplace<RTransform>(e);
    // Stored before the system is made: if that fails, the entity stays without RParticles, and
    // Leave or the destructor still destroys it.
    particleEntity = int32_t(e);
    if (std::unique_ptr<TParticles> system = scripts->CreateParticleSystem(settings))
        registry.Emplace<RParticles>(e, RParticles{system.release(), {}});
}

void THScene::StartActionsOfType(int32_t executionType) {
    std::vector<TQelObjRef> actions;
    data.GetLinks(XmlId::SceneActions, 0, actions);
    for (const TQelObjRef& action : actions) {
        if (action.GetInt(XmlId::ActionExecutionType) != executionType) continue;
        // Must be asked before StartAction, since afterwards an action that was already running
        // could not be told from a new one.
        const bool wasRunning = FindRunningAction(action) != nullptr;
        TGAction* run = StartAction(action);
        if (!run || wasRunning) continue;
        TActionSkipState skip;
        // A newly started action gets a first step of no time at once. One that was running before
        // is left to its usual steps.
        StepAction(*run, 0, false, skip);
    }
}

// The background must be loaded before the light map and the scroll are set up, because both take
// their sizes from it. Without services the screen counts as 0 by 0.
void THScene::Prepare() {
    TEntityRegistry& registry = GetEntityRegistry();
    background.Assign(data.GetSprite(XmlId::SceneSprite));
    background.EnsureLoaded(0);
    lightmapFunctionFailed = false;
    LoadLightmap();
    SetBrightness(data.GetInt(XmlId::SceneBrightness));
    TSceneServices* services = TSceneServices::Get();
    const wxPoint screen = services ? services->GetScreenSize() : wxPoint(0, 0);
    SetUpSceneScroll(registry.Get<RSceneScroll>(entity), data.GetRect(XmlId::SceneScrollableArea),
                     background.GetWidth(), background.GetHeight(), screen.x, screen.y,
                     data.GetBool(XmlId::SceneScrollOnEdges));
    if (services) services->PrepareSceneSwitch(data, IsMenu(data));
}

// Turns percent into a factor, 80 into 0.8, which GetLightmapColor reads back from the component.
// The range is not checked here.
void THScene::SetBrightness(int32_t percent) {
    GetEntityRegistry().EmplaceOrReplace<RBrightness>(entity, RBrightness{float(percent) / 100.0f});
}

// Makes the runtime object as a child of the scene. Its z-order is then read back, fitted by
// StackZOrders to `below`, the z-order of the object beneath it, and stored again.
TObject* THScene::AddObject(const TQelObjRef& object, float below) {
    TEntityRegistry& registry = GetEntityRegistry();
    registry.SetCreationParent(int32_t(entity));
    objects.push_back(std::make_unique<TObject>(object));
    registry.SetCreationParent(-1);
    TObject* added = objects.back().get();
    std::vector<float> z{registry.Get<EParent>(added->GetEntity()).zOrder};
    StackZOrders(z, below);
    registry.Get<EParent>(added->GetEntity()).zOrder = z[0];
    // If CreateObjects meets the same object twice, two runtime objects exist and the index names
    // the one made later.
    objectIndex[IdOf(object)] = added->GetEntity();
    return added;
}

// Walks the links from last to first, handing each object's z-order on as `below` for the next.
// With links A, B, C the first made is C, with -1 beneath it, then B on C and A on B.
void THScene::CreateObjects() {
    ClearObjects();
    std::vector<TQelObjRef> links;
    data.GetLinks(XmlId::SceneObjects, 0, links);
    float below = -1.0f;
    for (auto it = links.rbegin(); it != links.rend(); ++it) {
        TObject* added = AddObject(*it, below);
        below = GetEntityRegistry().Get<EParent>(added->GetEntity()).zOrder;
    }
    for (const auto& object : objects)
        AttachEntityToAnimations(object->GetEntity());
    SetUpSavegames();
    UpdateCharacters();
    if (TSceneServices* services = TSceneServices::Get()) services->ResetInteraction();
    // Comes last, so that the begin scripts find the objects, savegames and characters in place.
    CreateBehaviours();
}

// Objects and savegames are owned and destroyed here. Characters are not owned, so those that are
// children of this scene are only unhooked; otherwise they would keep the number of an entity the
// destructor is about to destroy.
void THScene::ClearObjects() {
    objects.clear();
    objectIndex.clear();
    ClearSavegames();
    TEntityRegistry& registry = GetEntityRegistry();
    for (uint32_t e : registry.Storage<ECharacterOnScene>().Packed()) {
        EParent& parent = registry.Get<EParent>(e);
        if (parent.parent == int32_t(entity)) parent.parent = -1;
    }
}

bool THScene::StandsInOutgoingScene(const TGCharacter& character) const {
    return outgoingScene && outgoingScene != this &&
           character.GetDataObject().GetLink(XmlId::CharacterScene) == outgoingScene->data;
}

// Rebuilds the list from all characters of the services, so it can be called again after any move.
// Without services the list stays empty.
void THScene::UpdateCharacters() {
    characters.clear();
    TSceneServices* services = TSceneServices::Get();
    if (!services) return;
    TEntityRegistry& registry = GetEntityRegistry();
    for (TGCharacter* character : services->GetCharacters()) {
        const uint32_t e = character->GetEntity();
        // The empty test keeps a character that has no scene from matching a runtime scene that
        // has no scene object.
        if (character->GetDataObject().GetLink(XmlId::CharacterScene) == data && !data.IsEmpty()) {
            // Replacing is needed because a character that stayed in the scene already carries
            // these components.
            registry.EmplaceOrReplace<ERenderable>(e);
            registry.EmplaceOrReplace<ECharacterOnScene>(e);
            EParent& parent = registry.Get<EParent>(e);
            parent.parent = int32_t(entity);
            parent.depth = 1;
            character->UpdateWalkingSound();
            character->ResetRandomTimer();
            characters.push_back(character);
        } else if (!StandsInOutgoingScene(*character)) {
            // Reached by a character in neither scene: it is hidden, silenced and unhooked. One
            // standing in the outgoing scene takes neither branch and so keeps its components and
            // parent during the fade.
            registry.Remove<ERenderable>(e);
            registry.Remove<ECharacterOnScene>(e);
            character->StopWalkingSound();
            character->StopAllAnimations();
            EParent& parent = registry.Get<EParent>(e);
            parent.parent = -1;
            parent.depth = 1;
        }
    }
}

// The pointer is cleared first, so end actions that place characters no longer refresh this scene.
// Objects stay until ClearObjects or the destructor, and behaviours are told of the end but not
// yet released.
void THScene::Leave() {
    if (shownScene == this) shownScene = nullptr;
    background.ReleaseTexture();
    DeleteLightmaps();
    StartActionsOfType(kAtEndOfScene);
    if (particleEntity >= 0) GetEntityRegistry().Destroy(uint32_t(particleEntity));
    particleEntity = -1;
    EndBehaviours();
}

void THScene::PlaceCharacter(const TQelObjRef& character, const wxPoint& point, int32_t direction,
                             const TQelObjRef& scene) {
    wxPoint at = point;
    // With (0, 0) given and the first object at (120, 300), the character goes to (120, 300). An
    // object at (0, 300) fails the test for positive values, and the point given is used.
    if (point == wxPoint(-1, -1) || point == wxPoint(0, 0)) {
        std::vector<TQelObjRef> links;
        scene.GetLinksSorted(XmlId::SceneObjects, links);
        if (!links.empty()) {
            const wxPoint first = links.front().GetPoint(XmlId::ObjectPosition);
            if (first.x > 0 && first.y > 0) at = first;
        }
    }
    if (TGCharacter* running = TGCharacter::Find(character))
        return running->PlaceOnScene(scene, at, direction);
    // A character not made at run time yet keeps its place in its fields until it is.
    character.StoreLink(XmlId::CharacterScene, scene, false, false);
    character.SetPoint(XmlId::CharacterPosition, at, kQuiet);
    if (direction != -1) character.SetInt(XmlId::CharacterDirection, direction, kQuiet);
}

void THScene::MoveCharacter(const TQelObjRef& character, const TQelObjRef& scene, const wxPoint& point,
                            int32_t direction) {
    // An empty scene counts as the character's present one. The fields are then written with
    // notice, unlike the quiet writes of PlaceCharacter, so listeners learn of the move.
    if (scene.IsEmpty() || scene == character.GetLink(XmlId::CharacterScene)) {
        character.SetPoint(XmlId::CharacterPosition, point, kSceneNotify);
        if (direction != -1) character.SetInt(XmlId::CharacterDirection, direction, kSceneNotify);
        return;
    }
    PlaceIntoScene(character, scene, point, direction);
}

void THScene::MoveCharacterToObject(const TQelObjRef& character, const TQelObjRef& object,
                                    int32_t direction) {
    if (object.IsEmpty()) return;
    // The object's parent is taken as its scene.
    const TQelObjRef scene = object.GetParent();
    if (scene == character.GetLink(XmlId::CharacterScene)) {
        character.SetPoint(XmlId::CharacterPosition, object.GetPoint(XmlId::ObjectPosition), kSceneNotify);
        if (direction != -1) character.SetInt(XmlId::CharacterDirection, direction, kSceneNotify);
        return;
    }
    // Into another scene the offset counts too: position (200, 150) with offset (10, 20) gives
    // (210, 170).
    PlaceIntoScene(character, scene,
                   object.GetPoint(XmlId::ObjectPosition) + object.GetPoint(XmlId::ObjectOffset), direction);
}

// The start object wins over the start scene. Calling this again does nothing once the character
// has a scene.
void THScene::PlaceAtStart(const TQelObjRef& character) {
    if (!character.GetLink(XmlId::CharacterScene).IsEmpty()) return;
    const TQelObjRef object = character.GetLink(XmlId::CharacterStartObject);
    if (!object.IsEmpty())
        return PlaceIntoScene(character, object.GetParent(), object.GetPoint(XmlId::ObjectPosition), -1);
    const TQelObjRef scene = character.GetLink(XmlId::CharacterStartScene);
    if (!scene.IsEmpty()) PlaceIntoScene(character, scene, character.GetPoint(XmlId::CharacterStartPos), -1);
}

void THScene::PlaceIntoScene(const TQelObjRef& character, const TQelObjRef& scene, const wxPoint& point,
                             int32_t direction) {
    // Must be read before PlaceCharacter overwrites the link. Otherwise a character leaving the
    // shown scene would go unnoticed there and stay in its list.
    const TQelObjRef previous = character.GetLink(XmlId::CharacterScene);
    PlaceCharacter(character, point, direction, scene);
    if (shownScene && (scene == shownScene->data || previous == shownScene->data))
        shownScene->UpdateCharacters();
    if (TSceneServices* services = TSceneServices::Get()) services->ResetInteraction();
}

// Returns -1 for an object that has no runtime object in this scene.
int32_t THScene::GetObjectEntity(const TQelObjRef& object) const {
    const auto found = objectIndex.find(IdOf(object));
    return found == objectIndex.end() ? -1 : int32_t(found->second);
}

int32_t THScene::GetEntityAt(float x, float y, const TPickFilter& filter) const {
    // The leading :: reaches the free function that takes the scene's entity; the member of the
    // same name would hide it.
    return ::GetEntityAt(entity, x, y, filter);
}

wxPoint THScene::ToScenePoint(int32_t x, int32_t y) const {
    return ::ToScenePoint(entity, x, y);
}

std::unique_ptr<TComputedLinks> THScene::GetInteractiveObjects(const TQelObjRef& owner) const {
    auto links = std::make_unique<TComputedLinks>();
    links->owner = owner;
    links->objects = ::GetInteractiveObjects(entity);
    return links;
}

// Brings the runtime objects into line with the links without remaking those that stay, so these
// keep their state. Objects no longer listed go first, then new ones are added.
void THScene::SyncObjects() {
    std::vector<TQelObjRef> links;
    data.GetLinks(XmlId::SceneObjects, 0, links);
    const auto listed = [&](const TQelObjRef& object) {
        return std::find(links.begin(), links.end(), object) != links.end();
    };
    for (auto it = objects.begin(); it != objects.end();) {
        if (listed((*it)->GetDataObject())) {
            ++it;
            continue;
        }
        // Must come before the erase below, which destroys the object the id is read from.
        objectIndex.erase(IdOf((*it)->GetDataObject()));
        it = objects.erase(it);
    }
    for (auto it = links.rbegin(); it != links.rend(); ++it) {
        if (objectIndex.count(IdOf(*it))) continue;
        // Read again for each new object, because AddObject appends to the list. With no objects
        // left, 0 is used.
        const float last =
            objects.empty() ? 0.0f : GetEntityRegistry().Get<EParent>(objects.back()->GetEntity()).zOrder;
        AddObject(*it, last);
    }
}

void THScene::OnFieldChanged(int32_t fieldId, TQuelvarineObject*) {
    if (OnSoundFieldChanged(fieldId)) return;
    TEntityRegistry& registry = GetEntityRegistry();
    switch (fieldId) {
    case XmlId::SceneObjects:
        SyncObjects();
        break;
    case XmlId::SceneLightMap:
        LoadLightmap();
        break;
    case XmlId::SceneScrollOnEdges:
        registry.Get<RSceneScroll>(entity).scrollOnEdges = data.GetBool(XmlId::SceneScrollOnEdges);
        break;
    case XmlId::SceneScrollableArea: {
        const TRect& area = data.GetRect(XmlId::SceneScrollableArea);
        RSceneScroll& scroll = registry.Get<RSceneScroll>(entity);
        // Only the area is renewed; the rest of the scroll record stays as it is.
        scroll.areaX = area.x;
        scroll.areaY = area.y;
        scroll.areaWidth = area.width;
        scroll.areaHeight = area.height;
        break;
    }
    case XmlId::SceneBrightness: {
        const int32_t value = data.GetInt(XmlId::SceneBrightness);
        const int32_t kept = ClampSceneBrightness(value);
        // A value out of range is corrected in the scene object itself, quietly, so that the
        // correction does not raise another notice.
        if (kept != value) data.SetInt(XmlId::SceneBrightness, kept, kQuiet);
        SetBrightness(kept);
        break;
    }
    // The new way system goes only to characters whose scene is this one; others are passed over.
    case XmlId::SceneCurrentWaySystem: {
        TSceneServices* services = TSceneServices::Get();
        if (!services) break;
        const TQelObjRef way = data.GetLink(XmlId::SceneCurrentWaySystem);
        for (TGCharacter* character : services->GetCharacters())
            if (character->GetDataObject().GetLink(XmlId::CharacterScene) == data)
                character->SetWaySystem(way);
        break;
    }
    default:
        break;
    }
}
