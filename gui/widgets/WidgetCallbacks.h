// What the text widgets share: click callback lists and the enable condition that an owner
// sets to have a widget enable or disable itself before each drawing.
#pragma once

#include <functional>
#include <vector>

#include "gui/core/Component.h"

using ClickCallback = std::function<void()>;

inline void RunClickCallbacks(const std::vector<ClickCallback>& callbacks) {
    for (const ClickCallback& callback : callbacks)
        callback();
}

struct EnableCondition {
    std::function<bool()> callback;
    bool inUse = false;

    void Apply(Component& widget) const {
        if (inUse && callback) widget.SetEnabled(callback());
    }
};
