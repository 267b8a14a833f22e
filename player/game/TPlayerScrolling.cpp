// The shown scene's scroll following the scroll character and its target.
#include "player/game/TPlayerScrolling.h"

#include <utility>

#include "data/game/GameXmlIds.h"
#include "data/model/TQuelvarine.h"
#include "data/model/TQuelvarineObject.h"
#include "player/game/TPlayerScenes.h"
#include "runtime/control/TGameControl.h"
#include "runtime/objects/RenderComponents.h"
#include "runtime/scenes/SceneScrolling.h"
#include "runtime/scenes/THScene.h"

TPlayerScrolling::TPlayerScrolling(TGameControl& control, TPlayerScenes& scenes) : control(control), scenes(scenes) {}

RSceneScroll* TPlayerScrolling::ShownScroll() const {
    return ScrollOfScene(scenes.GetShown());
}

TQelObjRef TPlayerScrolling::CharacterInScene() const {
    const THScene* scene = scenes.GetShown();
    TQelObjRef character = control.GetGame().GetGameObject().GetLink(XmlId::GameScrollCharacter);
    if (character.IsEmpty()) character = control.GetCurrentCharacter();
    if (!scene || character.IsEmpty() || character.GetLink(XmlId::CharacterScene) != scene->GetDataObject())
        return TQelObjRef();
    return character;
}

// Walks move the character without telling anyone; the view follows what it sees here.
void TPlayerScrolling::Follow(const RSceneScroll& scroll) {
    const TQelObjRef character = CharacterInScene();
    if (!character.IsEmpty()) {
        const wxPoint at = character.GetPoint(XmlId::CharacterPosition);
        if (character != followed || at != followedAt)
            OnCharacterMoved(control.GetGame().GetGameObject(), scroll, at);
        followedAt = at;
    }
    followed = character;
}

void TPlayerScrolling::Update(int32_t ms) {
    RSceneScroll* scroll = ShownScroll();
    if (!scroll) return;
    Follow(*scroll);
    UpdateSceneScroll(control.GetGame().GetGameObject(), *scroll, ms, control.GetCursorPosition());
}

void TPlayerScrolling::SceneStarted() {
    RSceneScroll* scroll = ShownScroll();
    if (!scroll) return;
    // The last scene's target means nothing here: the scene stays where its start put it.
    SetScrollPosition(control.GetGame().GetGameObject(), *scroll, ShownScrollPoint(*scroll));
    followed = CharacterInScene();
    if (!followed.IsEmpty()) followedAt = followed.GetPoint(XmlId::CharacterPosition);
}

void TPlayerScrolling::ScrollToCharacter() {
    RSceneScroll* scroll = ShownScroll();
    const TQelObjRef character = CharacterInScene();
    if (!scroll || character.IsEmpty()) return;
    const TQelObjRef game = control.GetGame().GetGameObject();
    followed = character;
    followedAt = character.GetPoint(XmlId::CharacterPosition);
    // Aimed from where the view stands now, so that a character inside it keeps the view still.
    game.SetPoint(XmlId::GameScrollToPoint, ShownScrollPoint(*scroll), TQuelvarineObject::kQuietIfDifferent);
    OnCharacterMoved(game, *scroll, followedAt);
    ::JumpToScrollTarget(game, *scroll);
}

void TPlayerScrolling::ShowAfterLoad() {
    pending = control.GetGame().GetGameObject().GetPoint(XmlId::GameScrollPosition);
}

wxPoint TPlayerScrolling::TakePendingScroll() {
    return std::exchange(pending, wxPoint(-1, -1));
}

void TPlayerScrolling::JumpToScrollTarget() {
    RSceneScroll* scroll = ShownScroll();
    if (!scroll) return;
    // Walks completed before the jump end where the view should be.
    Follow(*scroll);
    ::JumpToScrollTarget(control.GetGame().GetGameObject(), *scroll);
    if (control.GetGame().GetGameObject().GetBool(XmlId::GameScrollCenterCharacter)) ScrollToCharacter();
}
