// RendererGeometryCanvas: the debug geometry overlay drawn by the game's renderer and its
// current font. Consecutive lines go to the renderer as one batch, ended by any other call or
// by the canvas's end, so the drawing order stays as called.
#pragma once

#include "devtools/DebugGeometryCanvas.h"

class GraphicsInterface;
class TFontManager;

class RendererGeometryCanvas final : public DebugGeometryCanvas {
public:
    RendererGeometryCanvas(GraphicsInterface& renderer, TFontManager& fonts)
        : renderer(renderer), fonts(fonts) {}
    ~RendererGeometryCanvas() override { EndLineRun(); }
    RendererGeometryCanvas(const RendererGeometryCanvas&) = delete;
    RendererGeometryCanvas& operator=(const RendererGeometryCanvas&) = delete;

    void SetOffset(const wxPoint& value) override { offset = value; }
    void DrawLine(const wxPoint& a, const wxPoint& b, uint32_t color, float alpha) override;
    void DrawRect(const wxPoint& a, const wxPoint& b, uint32_t color, float alpha) override;
    void FillTriangle(const wxPoint& a, const wxPoint& b, const wxPoint& c, uint32_t color,
                      float alpha) override;
    void DrawText(const wxString& text, const wxPoint& at) override;

private:
    void EndLineRun();

    GraphicsInterface& renderer;
    TFontManager& fonts;
    wxPoint offset;
    bool inLineRun = false;
};
