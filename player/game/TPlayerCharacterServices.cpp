// Running characters' questions answered by the game control, the scripts and the sound system.
#include "player/game/TPlayerCharacterServices.h"

#include "audio/sound/TSoundInterface.h"
#include "data/game/GameXmlIds.h"
#include "data/game/TTextRef.h"
#include "data/model/TQuelvarineObject.h"
#include "lua/HookCalls.h"
#include "lua/ScriptHookNames.h"
#include "lua/TScriptDevTools.h"
#include "lua/TScriptValue.h"
#include "player/game/TPlayerInteraction.h"
#include "runtime/actions/RunningActions.h"
#include "runtime/control/TGameControl.h"
#include "runtime/control/TSceneActionArea.h"
#include "runtime/entities/TEntityRegistry.h"
#include "runtime/interfaces/TGInterface.h"
#include "runtime/scenes/THScene.h"
#include "runtime/scenes/TSceneServices.h"

// Answers what running characters ask of the player by passing each question on to the game
// control, the sound system, the scene services or the interaction. The constructor installs the
// object as the current services and the destructor takes it out again. It keeps no state of its
// own beyond what it was constructed with, and owns none of it. The control has to outlive the
// object, while sound and interaction may be null: their calls then do nothing, or answer 0 for a
// sound position.
TPlayerCharacterServices::TPlayerCharacterServices(TGameControl& control, soundengine::TSoundInterface* sound,
                                                   TPlayerInteraction* interaction)
    : control(control), sound(sound), interaction(interaction) {
    Install(this);
}

TPlayerCharacterServices::~TPlayerCharacterServices() {
    // Another instance may have been installed since; only this object's own registration is
    // cleared.
    if (Get() == this) Install(nullptr);
}

int32_t TPlayerCharacterServices::CallAnimationIndexHook(const TQelObjRef& character, int32_t kind,
                                                         int32_t direction) {
    const wxString& name = GetScriptHookFunction(kGetCharacterAnimationIndexHook);
    // The answer is -1 both when no hook function is named and when the call fails, so the caller
    // needs just one test for "no index from a script".
    if (name.empty()) return -1;
    TScriptValue who, what, where, index;
    who.SetObject(character);
    what.SetInt(kind);
    where.SetInt(direction);
    // The result slot gets its kind before the call, since the hook is to hand back one integer
    // for its three arguments.
    index.SetKind(TScriptValue::kInt);
    TScriptDevTools::SetCurrentHookName("CharacterDirectionHook");
    if (!CallHookFunction(name.ToUtf8(), {&who, &what, &where}, {&index})) return -1;
    return index.GetInt();
}

bool TPlayerCharacterServices::IsCharacterTalking(const TQelObjRef& character) {
    return control.IsCharacterTalking(character);
}

bool TPlayerCharacterServices::IsIdle() { return control.IsIdle(); }

void TPlayerCharacterServices::RunDestinationCommand(const TQelObjRef& target, uint32_t entity) {
    // The interaction takes a signed id, so the unsigned kNoEntity becomes -1; entity 7 passes as
    // 7.
    if (interaction) interaction->RunDestinationCommand(target, entity == kNoEntity ? -1 : int32_t(entity));
}

void TPlayerCharacterServices::CharacterMoved(const TQelObjRef& character) {
    // Other characters may walk about without moving the view.
    if (character != control.GetCurrentCharacter()) return;
    if (TSceneServices* scenes = TSceneServices::Get()) scenes->ScrollToCurrentCharacter();
}

void TPlayerCharacterServices::StartAction(const TQelObjRef& action) { ::StartAction(action); }

int32_t TPlayerCharacterServices::GetScreenWidth() { return control.GetScreenSize().x; }

int32_t TPlayerCharacterServices::GetScrollX() {
    // Read from the game object at each call, never kept here, so the answer follows the
    // scrolling.
    return control.GetGame().GetGameObject().GetPoint(XmlId::GameScrollPosition).x;
}

void TPlayerCharacterServices::PlayWalkingSound(const wxString& path, int32_t volume, int32_t balance) {
    // The sound belongs to no object, hence the empty reference. Updating and stopping find it by
    // its path, so the caller has to pass the same path to all three methods.
    if (sound)
        sound->StartSound(path, TQelObjRef(), volume, balance, true, soundengine::kWalk, 0, 0);
}

void TPlayerCharacterServices::UpdateWalkingSound(const wxString& path, int32_t volume, int32_t balance) {
    if (sound)
        sound->SetSoundPropertiesByPath(path, volume, balance, soundengine::kWalk, true, 0);
}

void TPlayerCharacterServices::StopWalkingSound(const wxString& path) {
    if (sound) sound->StopSoundByPath(path);
}

void TPlayerCharacterServices::ShowCharacterText(const TQelObjRef& character, const TQelObjRef& text,
                                                 int32_t alignment) {
    control.ShowText(text, character, alignment);
}

std::vector<TQelObjRef> TPlayerCharacterServices::GetActionAreasAt(const TQelObjRef& character,
                                                                   const wxPoint& position) {
    std::vector<TQelObjRef> areas, inside;
    // The candidates come from the scene the character stands on, and the result keeps their
    // sorted order.
    character.GetLink(XmlId::CharacterScene).GetLinksSorted(XmlId::SceneActionAreas, areas);
    for (const TQelObjRef& object : areas) {
        const TSceneActionArea area(object);
        // Both tests have to hold: the area applies to this character, given the current scene,
        // and it contains the point. If the first and third of three areas pass, those two are
        // returned; without a match the list is empty.
        if (area.AppliesTo(character, control.GetCurrentScene()) && area.Contains(position))
            inside.push_back(object);
    }
    return inside;
}

void TPlayerCharacterServices::RaiseActionAreaEvent(int32_t kind, const TQelObjRef& area,
                                                    const TQelObjRef& character) {
    // Kind 1 becomes true and any other value false, so 0 and 2 raise the same event.
    control.NotifyActionArea(kind == 1, area, character);
}

void TPlayerCharacterServices::MoveCharacterToScene(const TQelObjRef& character, const TQelObjRef& scene,
                                                    const wxPoint& position, int32_t direction) {
    // The character is moved before the scene change is requested, so its own data already names
    // the new place when the view follows.
    THScene::MoveCharacter(character, scene, position, direction);
    // The current character takes the view along.
    if (character == control.GetCurrentCharacter()) control.GetSceneControl().ChangeScene(scene);
}

bool TPlayerCharacterServices::IsChangingToScene(const TQelObjRef& scene) {
    // Being the current scene is not enough: once the change has ended, the answer is false even
    // for that scene.
    return control.GetSceneControl().IsChangingScene() && control.GetCurrentScene() == scene;
}

int32_t TPlayerCharacterServices::GetSoundPosition(int32_t soundId) { return sound ? sound->GetOffset(soundId) : 0; }

void TPlayerCharacterServices::RefreshInterfaces() {
    if (TInterfaceHost* host = TInterfaceHost::Get()) host->RefreshCommandState(nullptr);
}

void TPlayerCharacterServices::RefreshCommandState() {
    if (TInterfaceHost* host = TInterfaceHost::Get()) host->RefreshCommandState(nullptr);
}
