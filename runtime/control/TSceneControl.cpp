// Immediate scene changes and the queued character move.
#include "runtime/control/TSceneControl.h"

#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"

void TSceneControl::ShowScene(const TQelObjRef& scene, bool isMenu) {
    if (scene.IsEmpty()) return;
    changing = true;
    leftWasMenu = currentIsMenu;
    // Only a scene that is not a menu is remembered: going from scene A to menu M and on to menu N
    // leaves lastNonMenu at A.
    if (!current.IsEmpty() && !currentIsMenu) lastNonMenu = current;
    current = scene;
    currentIsMenu = isMenu;
    // The members already describe the new scene here, so code that runs during the store sees it
    // as current, with IsChangingScene() true.
    game.StoreLink(XmlId::GameCurrentScene, scene, false, true);
    changing = false;
}

void TSceneControl::MoveCharacterToObject(const TQelObjRef& character, const TQelObjRef& object,
                                          int32_t direction) {
    const TQelObjRef scene = object.IsEmpty() ? TQelObjRef() : object.GetParent();
    if (scene.IsEmpty() || scene.GetId().table != TableId::Scenes) return;
    // Holds one move: a second request before TakeCharacterMove replaces the first.
    characterMove = TCharacterMove{character, object, object.GetPoint(XmlId::ObjectPosition),
                                   direction == -1 ? object.GetInt(XmlId::ObjectDirection) : direction};
    ShowScene(scene, false);
}

std::optional<TCharacterMove> TSceneControl::TakeCharacterMove() {
    std::optional<TCharacterMove> move;
    // Swapping with an empty optional also empties the queue, so a move is handed out once.
    move.swap(characterMove);
    return move;
}

void TSceneControl::Reset() {
    current = lastNonMenu = TQelObjRef();
    currentIsMenu = leftWasMenu = changing = false;
    pendingSceneIndex = -1;
    characterMove.reset();
}
