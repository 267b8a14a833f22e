// ResizerHandle: a thin handle that changes the preferred width of its target while it is
// dragged, laying the target's parent out after every step.
#pragma once

#include <functional>
#include <vector>

#include "gui/core/Component.h"
#include "gui/core/CssSkinnedObject.h"

class ResizerHandle : public Component, public CssSkinnedObject {
public:
    // Orientation 0 for a vertical handle (horizontal resize), 1 for a horizontal one, -1 none.
    ResizerHandle(Component* target, int32_t orientation, bool inverted);

    bool HandleEvent(Event* event) override;
    void Draw() override;

    void SetOrientation(int32_t orientation);

    // Called with the target's new preferred width when a drag ends.
    std::vector<std::function<void(int32_t)>> resizeCallbacks;

private:
    void Grow();

    int32_t orientation = -1;
    int32_t dragX = 0;
    int32_t direction;
    bool dragging = false;
    Component* target;
};
