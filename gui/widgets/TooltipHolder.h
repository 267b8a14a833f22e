// TooltipHolder: the hover tooltip a widget can carry. The bubble opens on the 31st drawing
// after the pointer settled inside the widget and closes when the pointer leaves. A widget that
// shows its text shortened gives the whole text, which the bubble shows above the tooltip.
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
    // Empty while the widget shows its text whole.
    void SetWholeText(const std::string& text);
    // What the bubble shows.
    const std::string& GetTooltip() const { return bubbleText; }
    // Called first by the holder widget's event handling.
    void TrackEvent(Event* event);
    // Called at the start of each drawing of the holder widget.
    void UpdateTooltip();
    void ShowTooltip();
    void HideTooltip();
    bool IsTooltipOpen() const { return open; }
    const Tooltip& GetBubble() const { return bubble; }

private:
    void ComposeBubbleText();

    std::string tooltipText;
    std::string wholeText;
    std::string bubbleText;
    Tooltip bubble;
    float lastX = 0, lastY = 0;
    int32_t hoverCounter = 0;
    bool open = false;
    bool hovering = false;
    BaseContainer* root = nullptr;
};
