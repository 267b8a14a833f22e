// The overlay's drawing through the renderer; the offset is applied here because the
// renderer's primitives take window points.
#include "devtools/RendererGeometryCanvas.h"

#include <algorithm>

#include "graphics/Matrix3.h"
#include "graphics/render/GraphicsInterface.h"
#include "text/TCFont.h"
#include "text/TFontManager.h"
#include "text/TextAlignment.h"

// A scene's outlines are hundreds of lines; one draw call each cost more than the rest of the frame.
void RendererGeometryCanvas::DrawLine(const wxPoint& a, const wxPoint& b, uint32_t color, float alpha) {
    if (!inLineRun) {
        renderer.BeginBatch();
        inLineRun = true;
    }
    renderer.DrawLine(a + offset, b + offset, color, alpha);
}

void RendererGeometryCanvas::EndLineRun() {
    if (!inLineRun) return;
    renderer.FlushBatch();
    inLineRun = false;
}

void RendererGeometryCanvas::DrawRect(const wxPoint& a, const wxPoint& b, uint32_t color, float alpha) {
    EndLineRun();
    const wxPoint low(std::min(a.x, b.x), std::min(a.y, b.y));
    const wxPoint high(std::max(a.x, b.x), std::max(a.y, b.y));
    renderer.DrawRect(TRect(low.x + offset.x, low.y + offset.y, high.x - low.x, high.y - low.y), color,
                      alpha);
}

void RendererGeometryCanvas::FillTriangle(const wxPoint& a, const wxPoint& b, const wxPoint& c,
                                          uint32_t color, float alpha) {
    EndLineRun();
    renderer.FillTriangle(a + offset, b + offset, c + offset, color, alpha);
}

void RendererGeometryCanvas::DrawText(const wxString& text, const wxPoint& at) {
    EndLineRun();
    if (TCFont* font = fonts.GetCurrentFont())
        font->DrawText(Matrix3::Identity(), text, TextAlignLeft, at.x + offset.x, at.y + offset.y, 1.0f, -1,
                       false);
}
