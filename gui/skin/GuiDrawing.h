// What the toolkit needs of the renderer, installed by the graphics back end at start-up,
// and the global draw origin at which every component draws itself. Colours are packed with
// red in the lowest byte (0x00BBGGRR); opacities run from 0 to 1.
#pragma once

#include <cstdint>

#include "platform/TRect.h"

class GuiGraphics {
public:
    virtual ~GuiGraphics() = default;
    // The one-pixel outline of the rectangle on half-pixel centres.
    virtual void DrawRect(const TRect& rect, uint32_t color, float opacity) = 0;
    virtual void FillRect(const TRect& rect, uint32_t color, float opacity) = 0;
    // Scissor rectangles have their origin at the window's bottom-left corner.
    virtual void EnableScissor(const TRect& rect) = 0;
    virtual void DisableScissor() = 0;
};

// Null until a back end installs itself; drawing is skipped meanwhile.
GuiGraphics* GetGuiGraphics();
void SetGuiGraphics(GuiGraphics* graphics);

// The window position of the top-left corner of the component that is drawing.
struct GuiDrawOrigin {
    float x = 0;
    float y = 0;
};
GuiDrawOrigin& DrawOrigin();
