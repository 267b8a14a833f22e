// StaticLine: a separator that only takes room; its look comes from the parent's drawing.
#pragma once

#include "gui/core/Component.h"

class StaticLine : public Component {
public:
    StaticLine() : Component("staticline") { preferredSize.second = 5; }
    bool HandleEvent(Event*) override { return false; }
};
