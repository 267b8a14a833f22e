// RendererGeometryCanvas: the debug geometry overlay drawn by the game's renderer and its
// current font.
#pragma once

#include "devtools/DebugGeometryCanvas.h"

class GraphicsInterface;
class TFontManager;

class RendererGeometryCanvas final : public DebugGeometryCanvas {
public:
    RendererGeometryCanvas(GraphicsInterface& renderer, TFontManager& fonts)
        : renderer(renderer), fonts(fonts) {}

    void SetOffset(const wxPoint& value) override { offset = value; }
    void DrawLine(const wxPoint& a, const wxPoint& b, uint32_t color, float alpha) override;
    void DrawRect(const wxPoint& a, const wxPoint& b, uint32_t color, float alpha) override;
    void FillTriangle(const wxPoint& a, const wxPoint& b, const wxPoint& c, uint32_t color,
                      float alpha) override;
    void DrawText(const wxString& text, const wxPoint& at) override;

private:
    GraphicsInterface& renderer;
    TFontManager& fonts;
    wxPoint offset;
};
