#include "gui/widgets/TooltipHolder.h"

#include <cmath>

#include "gui/core/BaseContainer.h"
#include "gui/core/RedrawRequests.h"

namespace {
constexpr uint32_t kTooltipFrameMs = 16;
} // namespace

void TooltipHolder::SetTooltip(const std::string& text) {
    tooltipText = text;
    ComposeBubbleText();
}

void TooltipHolder::SetWholeText(const std::string& text) {
    if (text == wholeText) return;
    wholeText = text;
    ComposeBubbleText();
}

void TooltipHolder::ComposeBubbleText() {
    bubbleText = wholeText.empty() || tooltipText.empty() ? wholeText + tooltipText : wholeText + "\n" + tooltipText;
    bubble.SetText(bubbleText);
}

void TooltipHolder::TrackEvent(Event* event) {
    switch (event->type) {
    case kEventMouseMove:
        if (std::fabs(float(event->x) - lastX) > 4 || std::fabs(float(event->y) - lastY) > 4) {
            hoverCounter = 0;
            lastX = float(event->x);
            lastY = float(event->y);
        }
        break;
    case kEventLeave:
        HideTooltip();
        hovering = false;
        break;
    case kEventEnter:
        hovering = true;
        break;
    default:
        break;
    }
}

void TooltipHolder::UpdateTooltip() {
    if (!hovering || bubbleText.empty() || open) return;
    if (++hoverCounter > 30)
        ShowTooltip();
    else
        // The window draws only when something changes: a pointer resting still still counts
        // its drawings towards the bubble.
        RequestRedrawIn(kTooltipFrameMs);
}

void TooltipHolder::ShowTooltip() {
    auto* widget = dynamic_cast<Component*>(this);
    if (!widget || open) return;
    root = widget->GetRoot();
    if (!root) return;
    root->ShowPopup(&bubble);
    int32_t x = int32_t(lastX), y = int32_t(lastY);
    widget->LocalToGlobal(x, y);
    bubble.SetText(bubbleText);
    bubble.SetRect({float(x), float(y), 0, 0});
    bubble.UpdateSize();
    open = true;
}

void TooltipHolder::HideTooltip() {
    if (open && root) root->ClosePopup(&bubble);
    open = false;
    hoverCounter = 0;
}
