// TCPosTool: picks a component's position on the scene canvas. The left press and every move
// while the left button is held report the pointer's position.
#pragma once

#include <functional>

#include "editor/canvas/TTool.h"
#include "platform/wxPoint.h"

class TCPosTool : public TTool {
public:
    explicit TCPosTool(IPaintBox* box) : TTool(box) {}

    bool HandleEvent(Event* event) override;
    void Draw(IPaintBox*) override {}

    wxPoint position{0, 0};
    // Whether the report is of the press (else of a move).
    bool pressed = false;
    std::function<void(const wxPoint&)> callback;
};
