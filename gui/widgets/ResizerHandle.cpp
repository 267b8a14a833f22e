/*
 * Turns a mouse drag on a thin handle into a new preferred width for the target. A press captures
 * the mouse, each move stores its x and calls Grow, and the release grows once more, reports the
 * width and ends the drag.
 */
#include "gui/widgets/ResizerHandle.h"

#include <algorithm>

#include "gui/core/Container.h"
#include "gui/skin/GuiDrawing.h"
#include "gui/skin/UiScale.h"
#include "platform/MessageLog.h"

ResizerHandle::ResizerHandle(Component* resized, int32_t handleOrientation, bool inverted)
    : Component("resizer"), direction(inverted ? -1 : 1), target(resized) {
    if (handleOrientation != -1) SetOrientation(handleOrientation);
}

void ResizerHandle::SetOrientation(int32_t value) {
    if (value == orientation) return;
    orientation = value;
    dragging = false;
    // Both minimums are cleared first, or the thickness set for an earlier orientation would
    // remain on the other axis.
    minSize = {kUnsetSize, kUnsetSize};
    const float thickness = 3 * GetUiScale();
    if (orientation == 0) {
        preferredSize.first = minSize.first = thickness;
        SetCursor(8);
    } else {
        preferredSize.second = minSize.second = thickness;
        SetCursor(9);
    }
}

void ResizerHandle::Grow() {
    // The offset is added to the current preferred width, not to the one at the press: 200 with
    // dragX 5 becomes 205, or 195 when inverted.
    auto [width, height] = target->GetPreferredSize();
    width = std::max(width + float(direction * dragX), target->GetMinSize().first);
    // Sizes are read scaled but set unscaled; an unset height is passed undivided so that it still
    // compares equal to kUnsetSize.
    target->SetPreferredSize(width / GetUiScale(), height == kUnsetSize ? kUnsetSize : height / GetUiScale());
    if (Container* targetParent = target->GetParent()) targetParent->Layout();
}

bool ResizerHandle::HandleEvent(Event* event) {
    switch (event->type) {
    case kEventLeftDown:
        CaptureMouse();
        dragging = true;
        dragX = 0;
        break;
    case kEventMouseMove:
        if (!dragging) break;
        dragX = event->x;
        Refresh();
        Grow();
        if (LogLevelEnabled(2)) LogPrintf(2, u"%d", event->x);
        break;
    case kEventLeftUp: {
        Grow();
        const int32_t width = int32_t(target->GetPreferredSize().first);
        for (const auto& callback : resizeCallbacks)
            callback(width);
        ReleaseMouse();
        dragging = false;
        dragX = 0;
        break;
    }
    default:
        break;
    }
    return true;
}

void ResizerHandle::Draw() {
    const GuiDrawOrigin origin = DrawOrigin();
    DrawSkin(TRectF{origin.x, origin.y, rect.width, rect.height}, IsEnabled(), IsHovered(), false, false);
}
