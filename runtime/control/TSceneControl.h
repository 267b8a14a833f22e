// TSceneControl: which scene is shown and the changes asked for. Without the scene renderer a
// change is immediate; the game object's current-scene link follows it. MoveCharacterToObject
// queues the walk for the characters' subsystem, which takes it with TakeCharacterMove.
#pragma once

#include <cstdint>
#include <optional>

#include "data/model/TQelObjRef.h"
#include "platform/wxPoint.h"

struct TCharacterMove {
    TQelObjRef character; // empty: the current character
    TQelObjRef object;
    wxPoint position;       // the object's position
    int32_t direction = -1; // the object's own direction when -1 was asked for
};

class TSceneControl {
public:
    explicit TSceneControl(const TQelObjRef& game) : game(game) {}

    // Nothing for an empty handle.
    void ChangeScene(const TQelObjRef& scene) { ShowScene(scene, false); }
    void ShowScene(const TQelObjRef& scene, bool isMenu);
    // Nothing for an object without a scene.
    void MoveCharacterToObject(const TQelObjRef& character, const TQelObjRef& object, int32_t direction);
    std::optional<TCharacterMove> TakeCharacterMove();

    const TQelObjRef& GetCurrentScene() const { return current; }
    const TQelObjRef& GetLastNonMenuScene() const { return lastNonMenu; }
    bool IsShowingMenu() const { return currentIsMenu; }
    bool IsChangingScene() const { return changing; }
    int32_t GetPendingSceneIndex() const { return pendingSceneIndex; }
    void ClearPendingScene() { pendingSceneIndex = -1; }
    bool LeftWasMenu() const { return leftWasMenu; }
    void Reset();

private:
    TQelObjRef game;
    TQelObjRef current;
    TQelObjRef lastNonMenu;
    bool currentIsMenu = false;
    bool leftWasMenu = false;
    bool changing = false;
    int32_t pendingSceneIndex = -1;
    std::optional<TCharacterMove> characterMove;
};
