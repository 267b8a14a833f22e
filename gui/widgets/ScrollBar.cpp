/*
 * Converts between a scroll position in content units and a thumb in pixels. ThumbLength and
 * ThumbStart derive the thumb from total, visible and position, which the owner keeps up to date,
 * and HandleEvent turns presses and drags back into a position and then runs the scroll callbacks.
 */
#include "gui/widgets/ScrollBar.h"

#include <algorithm>

#include "gui/skin/GuiDrawing.h"
#include "gui/skin/UiScale.h"

ScrollBar::ScrollBar(int32_t barOrientation) : Component("scrollbar"), orientation(barOrientation) {
    const float thickness = 10 * GetUiScale();
    if (orientation == 0)
        minSize.first = preferredSize.first = thickness;
    else
        minSize.second = preferredSize.second = thickness;
}

int32_t ScrollBar::Extent() const {
    return int32_t(orientation == 0 ? rect.height : rect.width);
}

// Nothing to scroll (total 0) shows a thumb over the whole bar.
int32_t ScrollBar::ThumbLength() const {
    const float extent = float(Extent());
    // With 200 of 1000 units visible on a bar of 300, the share is 60. The limits below keep a
    // thumb for long content large enough to grab, and the upper cap keeps the conversion to an
    // integer in range.
    const float share = total > 0 ? float(visible) / float(total) * extent : extent;
    if (orientation == 0) return int32_t(std::max(50.0f, std::min(share, 1e9f)));
    return std::max(100, int32_t(std::min(share, 1e9f)));
}

int32_t ScrollBar::ThumbStart() const {
    if (total <= 0) return 0;
    const int32_t extent = Extent();
    const float start = float(position) / float(total) * float(extent);
    // A thumb held at its minimum length could run past the end of the bar, so its start is
    // capped; the 0 applies when the bar is shorter than the thumb.
    return std::max(0, int32_t(std::min(start, float(extent - ThumbLength()))));
}

void ScrollBar::ClampPosition() {
    position = std::max(0, std::min(position, total - visible));
}

void ScrollBar::PageTo(int32_t target) {
    position = std::max(0, std::min(target, total - visible));
    // The callbacks run even if clamping left the position as it was.
    RunClickCallbacks(scrollCallbacks);
}

bool ScrollBar::HandleEvent(Event* event) {
    const int32_t along = orientation == 0 ? event->y : event->x;
    switch (event->type) {
    case kEventLeftDown: {
        const int32_t start = ThumbStart(), length = ThumbLength();
        if (along >= start && along <= start + length) {
            CaptureMouse();
            dragging = true;
            // Remembers where in the thumb the press landed, so that the thumb does not jump to
            // the pointer at the first move.
            dragOffset = along - start;
        } else {
            PageTo(along < start ? position - visible : position + visible);
        }
        return true;
    }
    case kEventLeftUp:
        ReleaseMouse();
        dragging = false;
        return true;
    case kEventMouseMove:
        if (dragging) {
            Refresh();
            const int32_t extent = Extent();
            // On a bar of 300 with a total of 1000, a thumb start of 60 gives 0.2 and so position
            // 200. A bar without extent gives 0 instead of dividing by zero.
            const float f = extent > 0 ? float(along - dragOffset) / float(extent) : 0.0f;
            // Kept at 0 or more also when the content is shorter than the bar.
            position =
                std::max(0, int32_t(std::min(std::max(0.0f, f * float(total)), float(total - visible))));
            RunClickCallbacks(scrollCallbacks);
        }
        return true;
    case kEventEnter:
    case kEventLeave:
        hovered = event->type == kEventEnter;
        Refresh();
        return true;
    default:
        return true;
    }
}

void ScrollBar::Layout() {
    ApplySkin();
    thumb.SetParent(parent);
    thumb.ApplySkin();
}

void ScrollBar::Draw() {
    const GuiDrawOrigin origin = DrawOrigin();
    DrawSkin(TRectF{origin.x, origin.y, rect.width, rect.height}, true, false, false, false);
    const float thickness = 10 * GetUiScale();
    const float start = float(ThumbStart()), length = float(ThumbLength());
    const TRectF thumbRect = orientation == 0 ? TRectF{origin.x, origin.y + start, thickness, length}
                                              : TRectF{origin.x + start, origin.y, length, thickness};
    thumb.DrawSkin(thumbRect, true, hovered, false, false);
}
