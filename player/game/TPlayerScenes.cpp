// The shown runtime scene: scene changes in the order the scene runtime expects them.
#include "player/game/TPlayerScenes.h"

#include <algorithm>

#include "data/game/GameXmlIds.h"
#include "data/model/TQuelvarine.h"
#include "runtime/control/TGameControl.h"
#include "runtime/objects/EntityRendering.h"
#include "runtime/scenes/THScene.h"

// Keeps the runtime scene in step with the game control's current scene and owns up to two of
// them: the shown one and, during a blending fade, the outgoing one. Update advances the fade,
// looks for a change, then builds, swaps and starts the new scene. Picking and savegame selection
// use the shown scene alone.
TPlayerScenes::TPlayerScenes(TGameControl& control) : control(control) {}

TPlayerScenes::~TPlayerScenes() {
    Close();
}

namespace {

// The renderer's transitions that blend the two scenes' pictures.
bool BlendsTwoScenes(int32_t kind) {
    return kind == 4 || kind == 5 || kind == 6 || (kind >= 8 && kind <= 12);
}

} // namespace

void TPlayerScenes::Update(int32_t ms) {
    if (outgoing) {
        fadeClock += ms;
        if (fadeClock >= fadeTime) EndFade();
    }
    const TQelObjRef& current = control.GetCurrentScene();
    // Fetched before the comparison, because a move can also come without a scene change; the
    // early return below handles that case.
    std::optional<TCharacterMove> move = control.GetSceneControl().TakeCharacterMove();
    // An emptied current scene counts as a change too: next stays null and the shown scene is
    // closed without a successor.
    const bool changed = !shown ? !current.IsEmpty() : shown->GetDataObject() != current;
    if (!changed) {
        if (move) THScene::MoveCharacterToObject(control.GetCharacter(move->character), move->object, move->direction);
        return;
    }
    std::unique_ptr<THScene> next;
    if (!current.IsEmpty()) {
        next = std::make_unique<THScene>();
        next->Attach(current);
        if (move) THScene::MoveCharacterToObject(control.GetCharacter(move->character), move->object, move->direction);
    }
    const TQelObjRef game = control.GetGame().GetGameObject();
    const int32_t kind = game.GetInt(XmlId::GameFadeEffect), time = game.GetInt(XmlId::GameFadeDelay);
    // A second change during a fade ends the first one.
    if (outgoing) EndFade();
    // Without two scenes, a positive time and a blending kind (7, for example, is none), the old
    // scene is closed at once.
    if (shown && next && BlendsTwoScenes(kind) && time > 0) {
        outgoing = std::move(shown);
        THScene::SetOutgoing(outgoing.get());
        fadeKind = kind;
        fadeTime = time;
        fadeClock = 0;
        next->UpdateCharacters();
    } else {
        Close();
    }
    shown = std::move(next);
    if (!shown) return;
    shown->Start();
    scrolling.SceneStarted();
}

void TPlayerScenes::EndFade() {
    // SetOutgoing was given a plain pointer, so it is cleared before the scene is deleted. Callers
    // must check that a scene is going out, since it is used here untested.
    THScene::SetOutgoing(nullptr);
    std::unique_ptr<THScene> left = std::move(outgoing);
    left->Leave();
    left->Detach();
    left.reset();
    if (shown) shown->UpdateCharacters();
}

float TPlayerScenes::GetFadeProgress() const {
    // 200 ms of a 500 ms fade give 0.4; a time of zero counts as finished and is never divided by.
    return fadeTime > 0 ? std::min(1.0f, float(fadeClock) / float(fadeTime)) : 1.0f;
}

void TPlayerScenes::DrawOutgoing() {
    if (!outgoing) return;
    RenderEntity(outgoing->GetEntity());
}

void TPlayerScenes::Close() {
    // The fade ends while the shown scene still exists, as EndFade updates its characters.
    if (outgoing) EndFade();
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
