// Immediate scene changes and the queued character move.
#include "runtime/control/TSceneControl.h"

#include "data/game/GameXmlIds.h"

void TSceneControl::ShowScene(const TQelObjRef& scene, bool isMenu) {
    if (scene.IsEmpty()) return;
    changing = true;
    leftWasMenu = currentIsMenu;
    if (!current.IsEmpty() && !currentIsMenu) lastNonMenu = current;
    current = scene;
    currentIsMenu = isMenu;
    game.StoreLink(XmlId::GameCurrentScene, scene, false, true);
    changing = false;
}

void TSceneControl::MoveCharacterToObject(const TQelObjRef& character, const TQelObjRef& object,
                                          int32_t direction) {
    if (object.IsEmpty()) return;
    characterMove = TCharacterMove{character, object, direction};
    ShowScene(object.GetParent(), false);
}

std::optional<TCharacterMove> TSceneControl::TakeCharacterMove() {
    std::optional<TCharacterMove> move;
    move.swap(characterMove);
    return move;
}

void TSceneControl::Reset() {
    current = lastNonMenu = TQelObjRef();
    currentIsMenu = leftWasMenu = changing = false;
    pendingSceneIndex = -1;
    characterMove.reset();
}
