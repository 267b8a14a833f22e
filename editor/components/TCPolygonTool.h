// TCPolygonTool: draws a component's point chain on the scene canvas. The left press and every
// move while the left button is held append the pointer's position and report the chain,
// which starts empty, so the first press replaces the stored chain.
#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "editor/canvas/TTool.h"

class TCPolygonTool : public TTool {
public:
    explicit TCPolygonTool(IPaintBox* box) : TTool(box) {}

    bool HandleEvent(Event* event) override;
    void Draw(IPaintBox*) override {}

    std::vector<std::pair<int32_t, int32_t>> points;
    // Whether the report is of the press (else of a move).
    bool pressed = false;
    std::function<void()> callback;
};
