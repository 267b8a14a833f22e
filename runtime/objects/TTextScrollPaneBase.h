// TTextScrollPaneBase: a script's text scroll pane as the runtime sees it. A pane attached to a
// button is a pointer component of the button's entity, drawn by the render pass; a floating
// one is drawn by the frame painting after the interfaces. The game control feeds the shown
// panes the mouse. The script layer makes, owns and shows them.
#pragma once

#include <cstdint>

#include "platform/wxPoint.h"

class TTextScrollPaneBase {
public:
    virtual void Draw() = 0;
    // kind: a script mouse event code; cursor in the render target's pixels. True when the
    // pane takes the event.
    virtual bool HandleMouse(int32_t kind, const wxPoint& cursor) = 0;
    virtual bool HasButton() const = 0;

protected:
    ~TTextScrollPaneBase() = default;
};
