// EmptySpace: a fixed gap for sizers, never scaled.
#pragma once

#include "gui/core/Component.h"

class EmptySpace : public Component {
public:
    EmptySpace(int32_t width, int32_t height) : Component("emptyspace") {
        minSize = preferredSize = {float(width), float(height)};
    }
};
