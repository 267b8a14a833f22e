// The shown runtime scene: scene changes in the order the scene runtime expects them.
#include "player/game/TPlayerScenes.h"

#include "runtime/control/TGameControl.h"
#include "runtime/objects/EntityRendering.h"
#include "runtime/scenes/THScene.h"

TPlayerScenes::TPlayerScenes(TGameControl& control) : control(control) {}

TPlayerScenes::~TPlayerScenes() {
    Close();
}

void TPlayerScenes::Update() {
    const TQelObjRef& current = control.GetCurrentScene();
    std::optional<TCharacterMove> move = control.GetSceneControl().TakeCharacterMove();
    const bool changed = !shown ? !current.IsEmpty() : shown->GetDataObject() != current;
    if (!changed) {
        if (move)
            THScene::MoveCharacterToObject(control.GetCharacter(move->character), move->object,
                                           move->direction);
        return;
    }
    std::unique_ptr<THScene> next;
    if (!current.IsEmpty()) {
        next = std::make_unique<THScene>();
        next->Attach(current);
        if (move)
            THScene::MoveCharacterToObject(control.GetCharacter(move->character), move->object,
                                           move->direction);
    }
    Close();
    shown = std::move(next);
    if (shown) shown->Start();
}

void TPlayerScenes::Close() {
    if (!shown) return;
    shown->Detach();
    shown->Leave();
    shown.reset();
}

void TPlayerScenes::Draw() {
    if (!shown) return;
    RenderEntity(shown->GetEntity());
    DrawSnoopAnimations();
}

int32_t TPlayerScenes::GetEntityAt(const wxPoint& screen, const TPickFilter& filter) const {
    if (!shown) return -1;
    const wxPoint at = shown->ToScenePoint(screen.x, screen.y);
    return shown->GetEntityAt(float(at.x), float(at.y), filter);
}

bool TPlayerScenes::IsMenuShown() const {
    return shown && THScene::IsMenu(shown->GetDataObject());
}

void TPlayerScenes::SelectSavegameAtCursor() {
    if (!IsMenuShown()) return;
    const wxPoint& screen = control.GetCursorPosition();
    shown->SelectSavegameAt(shown->ToScenePoint(screen.x, screen.y));
}
