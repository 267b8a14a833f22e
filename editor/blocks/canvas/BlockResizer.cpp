/*
 * Lets the user drag the edges of one rectangle and reports the result, without knowing the block
 * behind it. While active it asks source, if set, for the current rectangle before every event and
 * draw, so the change handlers have to store each new rectangle where source reads it, or the
 * frame would spring back. A drag runs from the press that sets dragZone, over moves that call the
 * change handlers, to the release that calls the finish handlers.
 */
#include "editor/blocks/canvas/BlockResizer.h"

#include "editor/blocks/canvas/BehaviourPictures.h"
#include "gui/core/Component.h"
#include "gui/skin/GuiDrawing.h"
#include "gui/skin/UiScale.h"
#include "platform/Event.h"

namespace {

// Toolkit cursor ids by zone: diagonal, other diagonal, horizontal, vertical, else the arrow.
uint32_t ZoneCursor(int32_t zone) {
    switch (zone) {
    case 1:
    case 9:
        return 6;
    case 3:
    case 7:
        return 7;
    case 4:
    case 6:
        return 8;
    case 2:
    case 8:
        return 9;
    default:
        return 1;
    }
}

} // namespace

int32_t BlockResizer::ZoneAt(const TRectF& r, float x, float y, float b) {
    if (x < r.x || x > r.x + r.width || y < r.y || y > r.y + r.height) return 0;
    const bool left = x <= r.x + b, right = x >= r.x + r.width - b;
    const bool top = y <= r.y + b, bottom = y >= r.y + r.height - b;
    // Corners come before edges, as a point in a corner lies in two bands at once.
    if (left && top) return 1;
    if (right && bottom) return 9;
    if (left && bottom) return 7;
    if (right && top) return 3;
    if (left) return 4;
    if (right) return 6;
    if (top) return 2;
    if (bottom) return 8;
    return 0;
}

bool BlockResizer::HandleEvent(const Event& event) {
    if (!active) return false;
    if (source) rect = source();
    const float mx = float(event.x), my = float(event.y);
    // A running drag keeps its zone, even when the pointer gets ahead of the edge or leaves the
    // rectangle.
    const int32_t zone = dragZone != 0 ? dragZone : ZoneAt(rect, mx, my, 15 * GetUiScale());
    if (event.type == kEventLeftDown && zone != 0) {
        dragZone = zone;
        if (owner) owner->CaptureMouse();
        return true;
    }
    if (event.type == kEventLeftUp && dragZone != 0) {
        for (const auto& finish : finishHandlers) finish();
        dragZone = 0;
        if (owner) owner->ReleaseMouse();
        return true;
    }
    if (event.type != kEventMouseMove) return false;
    if (owner) owner->SetCursor(ZoneCursor(zone));
    if (dragZone != 0) {
        // The far edges are taken before anything moves, so they stay put: with x 100 and width
        // 200, dragging the left edge to 120 gives width 180.
        const float right = rect.x + rect.width, bottom = rect.y + rect.height;
        if (dragZone == 1 || dragZone == 4 || dragZone == 7) rect.x = mx, rect.width = right - mx;
        if (dragZone == 1 || dragZone == 2 || dragZone == 3) rect.y = my, rect.height = bottom - my;
        if (dragZone == 3 || dragZone == 6 || dragZone == 9) rect.width = mx - rect.x;
        if (dragZone == 7 || dragZone == 8 || dragZone == 9) rect.height = my - rect.y;
        const TRectF changed = rect;
        for (const auto& change : changeHandlers) change(changed);
    }
    return zone != 0;
}

void BlockResizer::Draw(float originX, float originY) {
    GuiGraphics* graphics = GetGuiGraphics();
    if (!active || !graphics) return;
    if (source) rect = source();
    const float x = originX + rect.x, y = originY + rect.y;
    graphics->DrawRect(TRect{int32_t(x), int32_t(y), int32_t(rect.width), int32_t(rect.height)}, 0x00FFFF, 1.0f);
    // One attempt only, so a picture that failed to load is not looked for again at every draw.
    if (!pictureTried) {
        pictureTried = true;
        picture = LoadBehaviourPicture("resizer.png");
    }
    const float s = GetUiScale() / 1.5f;
    DrawNineSlice(picture.get(), kResizerInsets, {x - 7 * s, y - 7 * s, rect.width + 13 * s, rect.height + 13 * s}, 0.8f,
                  0xFFFFFF, s * 0.5f);
}
