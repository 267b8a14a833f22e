// DebugGeometryCanvas: what the debug geometry overlay draws with: lines, rectangle outlines,
// filled triangles and texts, each point moved by the canvas offset. Colours are 0xBBGGRR.
// The player's canvas is RendererGeometryCanvas; tests record the calls.
#pragma once

#include <cstdint>

#include "platform/TRect.h"
#include "platform/wxPoint.h"
#include "platform/wxString.h"

class DebugGeometryCanvas {
public:
    virtual ~DebugGeometryCanvas() = default;
    // Added to every point drawn afterwards (minus the scene's scroll offset for scene points).
    virtual void SetOffset(const wxPoint& offset) = 0;
    virtual void DrawLine(const wxPoint& a, const wxPoint& b, uint32_t color, float alpha) = 0;
    // The rectangle between two corners.
    virtual void DrawRect(const wxPoint& a, const wxPoint& b, uint32_t color, float alpha) = 0;
    virtual void FillTriangle(const wxPoint& a, const wxPoint& b, const wxPoint& c, uint32_t color,
                              float alpha) = 0;
    virtual void DrawText(const wxString& text, const wxPoint& at) = 0;
};
