// Running actions served by the game control and, through it, by the later subsystems.
#include "runtime/control/TGameActionServices.h"

#include "data/model/TQuelvarine.h"
#include "runtime/control/TGameControl.h"
#include "runtime/objects/RunningAnimations.h"

// Installs itself as the one that Get() returns, so running actions reach this control from here
// on.
TGameActionServices::TGameActionServices(TGameControl& control) : control(control) {
    Install(this);
}

TGameActionServices::~TGameActionServices() {
    // If other services have been installed since, they stay; only its own entry is taken back.
    if (Get() == this) Install(nullptr);
}

TQelObjRef TGameActionServices::GetGameObject() {
    return control.GetGame().GetGameObject();
}

TQelObjRef TGameActionServices::GetCurrentCharacterObject() {
    return control.GetCurrentCharacter();
}

TQelObjRef TGameActionServices::GetCurrentSceneObject() {
    return control.GetCurrentScene();
}

void TGameActionServices::CompleteCharacterWalks() {
    // The systems are optional. Without them this call, like the others here that go through
    // GetSystems, does nothing.
    if (TGameSystems* systems = control.GetSystems()) systems->CompleteCharacterWalks();
}

void TGameActionServices::JumpToScrollTarget() {
    if (TGameSystems* systems = control.GetSystems()) systems->JumpToScrollTarget();
}

void TGameActionServices::ResetInteraction() {
    control.ResetInteraction();
}

// Splits on whether the character really changes, because SetCurrentCharacter returns at once for
// an empty or an already current character and would then leave the scene as it is.
void TGameActionServices::ChangeCharacter(const TQelObjRef& character, const TQelObjRef& scene) {
    // A skipped cutscene ends on its scene also when its character was current all along.
    if (character.IsEmpty() || character == control.GetCurrentCharacter()) {
        // An empty scene means no change, and the scene already shown is not entered again.
        if (!scene.IsEmpty() && scene != control.GetCurrentScene())
            control.GetSceneControl().ChangeScene(scene);
        return;
    }
    // Also changes the scene: to the one given or, when that is empty, to the character's own.
    control.SetCurrentCharacter(character, scene);
}

void TGameActionServices::ClearPendingScene() {
    control.GetSceneControl().ClearPendingScene();
}

// The leading :: calls the free function of the same name; without it the method would call itself
// without end.
void TGameActionServices::HideAnimation(const TQelObjRef& animation) {
    ::HideAnimation(animation);
}

void TGameActionServices::RemoveText(const TQelObjRef& text) {
    control.RemoveText(text);
}

void TGameActionServices::StopSoundIfPlaying(const wxString& path) {
    if (TGameSystems* systems = control.GetSystems()) systems->StopSoundIfPlaying(path);
}

void TGameActionServices::BeginProfilerSection(const TUtf8String& name) {
    if (TGameSystems* systems = control.GetSystems()) systems->BeginProfilerSection(name);
}

void TGameActionServices::EndProfilerSection() {
    if (TGameSystems* systems = control.GetSystems()) systems->EndProfilerSection();
}
