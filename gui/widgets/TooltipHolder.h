// TooltipHolder: the hover tooltip a widget can carry. The bubble opens on the 31st drawing
// after the pointer settled inside the widget and closes when the pointer leaves.
#pragma once

#include <string>

#include "gui/widgets/Tooltip.h"

class BaseContainer;
class Event;

class TooltipHolder {
public:
    TooltipHolder() = default;
    // An open bubble leaves its root as it is destroyed with the holder; the root may itself
    // be half destroyed by then, so no root operation is called here.
    virtual ~TooltipHolder() = default;

    void SetTooltip(const std::string& text);
    const std::string& GetTooltip() const { return tooltipText; }
    // Called first by the holder widget's event handling.
    void TrackEvent(Event* event);
    // Called at the start of each drawing of the holder widget.
    void UpdateTooltip();
    void ShowTooltip();
    void HideTooltip();
    bool IsTooltipOpen() const { return open; }
    const Tooltip& GetBubble() const { return bubble; }

private:
    std::string tooltipText;
    Tooltip bubble;
    float lastX = 0, lastY = 0;
    int32_t hoverCounter = 0;
    bool open = false;
    bool hovering = false;
    BaseContainer* root = nullptr;
};
