// The action parts' scene effects on the shown runtime scene and the runtime buttons.
#include "player/game/TPlayerActionScene.h"

#include "player/game/TPlayerScenes.h"
#include "runtime/entities/TEntityRegistry.h"
#include "runtime/interfaces/TButton.h"
#include "runtime/scenes/THScene.h"

// Installs itself as the action parts' scene interface and carries out their effects on the shown
// scene and on runtime buttons. The scene is looked up at each call, so effects follow a scene
// change, and without a shown scene they do nothing.
TPlayerActionScene::TPlayerActionScene(TPlayerScenes& scenes) : scenes(scenes) {
    Install(this);
}

TPlayerActionScene::~TPlayerActionScene() {
    // Leaves a scene interface that was installed later in place.
    if (Get() == this) Install(nullptr);
}

void TPlayerActionScene::StartLightmapTransition(int32_t ms) {
    if (THScene* scene = scenes.GetShown()) scene->StartLightmapTransition(ms);
}

void TPlayerActionScene::SetSnoop(bool on, int32_t ms) {
    if (THScene* scene = scenes.GetShown()) scene->SetSnoop(on, ms);
}

void TPlayerActionScene::UpdateSnoop(int32_t ms) {
    if (THScene* scene = scenes.GetShown()) scene->UpdateSnoop(ms);
}

void TPlayerActionScene::SetButtonSelected(uint32_t entity, bool selected) {
    TEntityRegistry& registry = GetEntityRegistry();
    // The component holds a pointer that can itself be null, so both its presence and its value
    // are tested; other entities are ignored.
    if (registry.Has<TButton*>(entity))
        if (TButton* button = registry.Get<TButton*>(entity)) button->SetSelected(selected);
}
