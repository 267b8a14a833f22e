#include "editor/audio/sync/SyncDrawing.h"

#include "gui/core/GuiFont.h"
#include "gui/skin/GuiDrawing.h"

void FillBox(float x, float y, float width, float height, uint32_t color, float opacity) {
    if (GuiGraphics* graphics = GetGuiGraphics())
        graphics->FillRect(TRect(int32_t(x), int32_t(y), int32_t(width), int32_t(height)), color, opacity);
}

void DrawBox(float x, float y, float width, float height, uint32_t color, float opacity) {
    if (GuiGraphics* graphics = GetGuiGraphics())
        graphics->DrawRect(TRect(int32_t(x), int32_t(y), int32_t(width), int32_t(height)), color, opacity);
}

void DrawSegment(float x1, float y1, float x2, float y2, uint32_t color, float opacity) {
    if (GuiGraphics* graphics = GetGuiGraphics())
        graphics->DrawLine(int32_t(x1), int32_t(y1), int32_t(x2), int32_t(y2), color, opacity);
}

void DrawTextIn(GuiFont* font, float x, float y, std::string_view text, uint32_t color) {
    if (!font) return;
    const uint32_t saved = font->textColor;
    font->textColor = color;
    font->DrawText(x, y, text, 1.0f, nullptr);
    font->textColor = saved;
}
