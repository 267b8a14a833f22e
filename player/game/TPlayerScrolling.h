// TPlayerScrolling: the shown scene's scroll in the running game. Each frame it notices the
// scroll character (GameScrollCharacter, else the current character) moving in the shown scene,
// aims the scroll at it and moves the scroll toward its target; a scene's start and the skip of
// a cutscene show their target at once, a loaded savegame its stored scroll.
#pragma once

#include <cstdint>

#include "data/model/TQelObjRef.h"
#include "platform/wxPoint.h"

class TGameControl;
class TPlayerScenes;
struct RSceneScroll;

class TPlayerScrolling {
public:
    TPlayerScrolling(TGameControl& control, TPlayerScenes& scenes);

    void Update(int32_t ms);
    // After a scene's start: its scroll, where the start put it, is the target.
    void SceneStarted();
    // Shows the scroll character at once, when it stands in the shown scene.
    void ScrollToCharacter();
    // The scene made after a savegame load starts at the scroll the savegame shows.
    void ShowAfterLoad();
    // That scroll, once; (-1, -1) when none waits.
    wxPoint TakePendingScroll();
    // Shows GameScrollToPoint at once, then the scroll character when the view centres on it.
    void JumpToScrollTarget();

private:
    // Aims at the scroll character when it moved since the last look.
    void Follow(const RSceneScroll& scroll);
    RSceneScroll* ShownScroll() const;
    // The scroll character when it stands in the shown scene, else empty.
    TQelObjRef CharacterInScene() const;

    TGameControl& control;
    TPlayerScenes& scenes;
    TQelObjRef followed;
    wxPoint followedAt{-1, -1};
    wxPoint pending{-1, -1};
};
