// SceneScrolling: how the shown scene's scroll follows its target: the target that keeps a
// character in view, the step toward it each frame, the pull of the screen's edges, all kept
// inside the scene's scrollable area. The game's scroll fields hold the state between frames.
#pragma once

#include <cstdint>

#include "data/model/TQelObjRef.h"
#include "platform/wxPoint.h"
#include "runtime/objects/RenderComponents.h"

class THScene;

// The scene's scroll; null without a scene, or for a scene that has none.
RSceneScroll* ScrollOfScene(const THScene* scene);

// The scene point shown at the screen's top left, in whole pixels.
wxPoint ShownScrollPoint(const RSceneScroll& scroll);

// The scroll point kept so that the screen stays inside the scrollable area.
wxPoint ClampToScrollArea(const RSceneScroll& scroll, const wxPoint& point);

// GameScrollToPoint after the scroll character reached `at`: centred on it with
// GameScrollCenterCharacter, else moved only as far as keeps it the horizontal and vertical
// scroll distance inside the edges of the view at the present target.
void OnCharacterMoved(const TQelObjRef& game, const RSceneScroll& scroll, const wxPoint& at);

// Shows the target at once and stops the scroll there.
void JumpToScrollTarget(const TQelObjRef& game, RSceneScroll& scroll);

// Shows `point` (kept inside the area) at once and makes it the target.
void SetScrollPosition(const TQelObjRef& game, RSceneScroll& scroll, const wxPoint& point);

// One frame of ms: with scrolling on the edges, the pointer (in screen coordinates) within the
// cursor scroll distance of an edge aims the target at the area's end on that side; then the
// scroll moves toward the target at GameScrollSpeed pixels a second, slowing down near it with
// GameSmoothScrolling. GameScrollTo says whether it still moves, GameScrollPosition what is shown.
void UpdateSceneScroll(const TQelObjRef& game, RSceneScroll& scroll, int32_t ms, const wxPoint& pointer);
