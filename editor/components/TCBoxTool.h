// TCBoxTool: draws a component's box on the scene canvas. A left press sets the corner; the
// press and every move while the left button is held span the box to the pointer, both ends
// included, and report it. The tool draws nothing: the component's preview shows the box.
#pragma once

#include <functional>

#include "editor/canvas/TTool.h"

class TCBoxTool : public TTool {
public:
    explicit TCBoxTool(IPaintBox* box) : TTool(box) {}

    bool HandleEvent(Event* event) override;
    void Draw(IPaintBox*) override {}

    int32_t x = 0, y = 0, w = 0, h = 0;
    // Whether the report is of the press (else of a move).
    bool pressed = false;
    std::function<void()> callback;
};
