// SceneScrolling: the shown scene's scroll moving toward its target.
#include "runtime/scenes/SceneScrolling.h"

#include <algorithm>
#include <cmath>

#include "data/game/GameXmlIds.h"
#include "data/model/TQuelvarineObject.h"
#include "runtime/entities/TEntityRegistry.h"
#include "runtime/scenes/THScene.h"

namespace {

// Moves a scene's scroll toward the target kept in the game object's GameScrollToPoint and
// publishes the result in GameScrollPosition. OnCharacterMoved and AimAtEdges only set the target;
// UpdateSceneScroll then covers part of the way, and JumpToScrollTarget all of it at once.
// RSceneScroll holds the position as floats, so slow movement keeps its fractions between updates
// while the game object sees whole pixels. Targets are clamped before use, because the stored
// point may lie outside the scrollable area.
constexpr int32_t kScrollingNotify = TQuelvarineObject::kNotifyIfDifferent;

// Smooth scrolling covers this share of the remaining way per second, at most the scroll speed.
constexpr float kSmoothRate = 5.0f;

// The sums are taken in 64 bits: positions and distances come from savegames too, and may lie
// anywhere in the integers' range.
int32_t ClampAxis(int64_t value, int32_t origin, int32_t extent, int32_t view) {
    // The origin is applied last, so it wins when the area is smaller than the view: extent 600 in
    // a view of 800 gives an upper limit of -200, and the result is still the origin 0.
    return int32_t(std::max(std::min(value, int64_t(origin) + extent - view), int64_t(origin)));
}

// The left (top) edge of a view `view` wide that shows `at` at least `distance` inside it.
int64_t FollowAxis(int32_t edge, int32_t at, int32_t view, int32_t distance) {
    // Held to half the view so that the two margins cannot overlap: with a view of 800, a distance
    // of 500 becomes 400.
    const int64_t keep = std::clamp(int64_t(distance), int64_t(0), int64_t(view / 2));
    // With edge 100, view 800 and distance 200 the free zone is 300 to 700: at 250 the edge moves
    // to 50, at 750 to 150, and in between it stays.
    if (at < edge + keep) return int64_t(at) - keep;
    if (at > int64_t(edge) + view - keep) return int64_t(at) - view + keep;
    return edge;
}

wxPoint ClampCoordinatesToScrollArea(const RSceneScroll& scroll, int64_t x, int64_t y) {
    return {ClampAxis(x, scroll.areaX, scroll.areaWidth, scroll.viewWidth),
            ClampAxis(y, scroll.areaY, scroll.areaHeight, scroll.viewHeight)};
}

float StepAxis(float from, int32_t to, float step, bool smooth, float seconds) {
    const float way = float(to) - from;
    // Slows down near the target. With 100 pixels to go and 0.02 s the share is 10; with 4 to go
    // it would be 0.4, and the floor of 1 keeps the approach from creeping on endlessly.
    if (smooth) step = std::min(step, std::max(1.0f, std::fabs(way) * kSmoothRate * seconds));
    // The last step lands exactly on the target, which prevents overshooting and lets
    // UpdateSceneScroll compare for equality.
    return std::fabs(way) <= step ? float(to) : from + std::copysign(step, way);
}

// -1 or 1 while the pointer lies within `distance` of the low or high edge, else 0.
int32_t EdgeAxis(int32_t pointer, int32_t view, int32_t distance) {
    // The low edge is tested first and wins where both zones overlap.
    if (pointer < distance) return -1;
    if (pointer >= int64_t(view) - distance) return 1;
    return 0;
}

void AimAtEdges(const TQelObjRef& game, const RSceneScroll& scroll, const wxPoint& pointer) {
    const int32_t dx = EdgeAxis(pointer.x, scroll.viewWidth, game.GetInt(XmlId::GameCursorHorizontalScrollDistance));
    const int32_t dy = EdgeAxis(pointer.y, scroll.viewHeight, game.GetInt(XmlId::GameCursorVerticalScrollDistance));
    // Read before the new directions overwrite them, since they are needed to notice that the
    // pointer has just left an edge.
    const int32_t wasX = game.GetInt(XmlId::GameScrollDirectionHorizontal);
    const int32_t wasY = game.GetInt(XmlId::GameScrollDirectionVertical);
    game.SetInt(XmlId::GameScrollDirectionHorizontal, dx, kScrollingNotify);
    game.SetInt(XmlId::GameScrollDirectionVertical, dy, kScrollingNotify);
    // Away from the edges, a target set by other means is left alone.
    if (dx == 0 && dy == 0 && wasX == 0 && wasY == 0) return;
    const wxPoint was = game.GetPoint(XmlId::GameScrollToPoint);
    int64_t x = was.x, y = was.y;
    // Leaving an edge stops the scroll where it is.
    if (dx != 0 || wasX != 0) x = dx < 0 ? scroll.areaX : dx > 0 ? int64_t(scroll.areaX) + scroll.areaWidth : int64_t(scroll.scrollX);
    // The far end is named as the area's end and the clamp below takes off the view: an area from
    // 0 to 1600 in a view of 800 aims at 800. An axis idle now and before keeps its old target.
    if (dy != 0 || wasY != 0) y = dy < 0 ? scroll.areaY : dy > 0 ? int64_t(scroll.areaY) + scroll.areaHeight : int64_t(scroll.scrollY);
    game.SetPoint(XmlId::GameScrollToPoint, ClampCoordinatesToScrollArea(scroll, x, y), kScrollingNotify);
}

void ShowScroll(const TQelObjRef& game, const RSceneScroll& scroll) {
    game.SetPoint(XmlId::GameScrollPosition, ShownScrollPoint(scroll), kScrollingNotify);
}

} // namespace

RSceneScroll* ScrollOfScene(const THScene* scene) {
    TEntityRegistry& registry = GetEntityRegistry();
    return scene && registry.Has<RSceneScroll>(scene->GetEntity())
               ? &registry.Get<RSceneScroll>(scene->GetEntity())
               : nullptr;
}

wxPoint ShownScrollPoint(const RSceneScroll& scroll) {
    return {int32_t(scroll.scrollX), int32_t(scroll.scrollY)};
}

wxPoint ClampToScrollArea(const RSceneScroll& scroll, const wxPoint& point) {
    return ClampCoordinatesToScrollArea(scroll, int64_t(point.x), int64_t(point.y));
}

void OnCharacterMoved(const TQelObjRef& game, const RSceneScroll& scroll, const wxPoint& at) {
    int64_t x, y;
    if (game.GetBool(XmlId::GameScrollCenterCharacter)) {
        x = int64_t(at.x) - scroll.viewWidth / 2;
        y = int64_t(at.y) - scroll.viewHeight / 2;
    } else {
        // Starts from the target, not from the shown position, so a scroll still under way is not
        // cut short by a small movement.
        const wxPoint from = ClampToScrollArea(scroll, game.GetPoint(XmlId::GameScrollToPoint));
        x = FollowAxis(from.x, at.x, scroll.viewWidth, game.GetInt(XmlId::GameHorizontalScrollDistance));
        y = FollowAxis(from.y, at.y, scroll.viewHeight, game.GetInt(XmlId::GameVerticalScrollDistance));
    }
    // Near the border the clamp outweighs centring, and the character leaves the middle of the
    // view.
    game.SetPoint(XmlId::GameScrollToPoint, ClampCoordinatesToScrollArea(scroll, x, y), kScrollingNotify);
}

void JumpToScrollTarget(const TQelObjRef& game, RSceneScroll& scroll) {
    const wxPoint target = ClampToScrollArea(scroll, game.GetPoint(XmlId::GameScrollToPoint));
    scroll.scrollX = float(target.x);
    scroll.scrollY = float(target.y);
    // The clamped point replaces the stored one, so later calls start from a reachable target.
    game.SetPoint(XmlId::GameScrollToPoint, target, kScrollingNotify);
    game.SetBool(XmlId::GameScrollTo, false, kScrollingNotify);
    ShowScroll(game, scroll);
}

void SetScrollPosition(const TQelObjRef& game, RSceneScroll& scroll, const wxPoint& point) {
    game.SetPoint(XmlId::GameScrollToPoint, point, kScrollingNotify);
    JumpToScrollTarget(game, scroll);
}

void UpdateSceneScroll(const TQelObjRef& game, RSceneScroll& scroll, int32_t ms, const wxPoint& pointer) {
    // Has to come before the target is read, so that an edge touched now takes effect in this
    // update.
    if (scroll.scrollOnEdges) AimAtEdges(game, scroll, pointer);
    const wxPoint target = ClampToScrollArea(scroll, game.GetPoint(XmlId::GameScrollToPoint));
    const int32_t speed = game.GetInt(XmlId::GameScrollSpeed);
    // Negative time counts as none, so the scroll cannot run backwards.
    const float seconds = float(std::max(ms, 0)) / 1000.0f;
    // Without a positive speed the scroll arrives at once instead of standing still.
    if (speed <= 0) {
        scroll.scrollX = float(target.x);
        scroll.scrollY = float(target.y);
    } else {
        const bool smooth = game.GetBool(XmlId::GameSmoothScrolling);
        const float step = float(speed) * seconds;
        scroll.scrollX = StepAxis(scroll.scrollX, target.x, step, smooth, seconds);
        scroll.scrollY = StepAxis(scroll.scrollY, target.y, step, smooth, seconds);
    }
    // Stays true while either axis still has some way to go.
    game.SetBool(XmlId::GameScrollTo, scroll.scrollX != float(target.x) || scroll.scrollY != float(target.y),
                 kScrollingNotify);
    ShowScroll(game, scroll);
}
