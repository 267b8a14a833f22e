// ConnectionCurves: the canvas's cache of connection curves. Each curve drawn in a frame takes
// the next slot; a slot keeps the stroke mesh built for its two ends and colour and builds it
// again only when one of them changed. The ends are kept without the scroll and the canvas's
// place in the window, which only move the mesh when it is drawn: panning builds nothing.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "gui/skin/TPointF.h"

class GuiMesh;

class ConnectionCurves {
public:
    ConnectionCurves();
    ~ConnectionCurves();

    // The first curve of a frame takes slot 0 again.
    void BeginFrame() { count = 0; }
    // A cubic curve from an output end to an input end (zoomed canvas units, that is screen
    // units before the scroll), bulging 100 x zoom to the right of the start and to the left
    // of the end, at least 3 pixels wide; color with red in the low byte. Drawn moved by
    // (dx, dy).
    void Draw(TPointF start, TPointF end, uint32_t color, float zoom, float dx, float dy);

    int32_t DrawnThisFrame() const { return count; }
    // Meshes built since the canvas was made.
    int64_t Tessellations() const { return built; }
    size_t SlotCount() const { return slots.size(); }

private:
    struct Slot {
        TPointF start, end;
        uint32_t color = 0;
        float zoom = 0;
        std::unique_ptr<GuiMesh> mesh;
    };
    std::vector<Slot> slots;
    int32_t count = 0;
    int64_t built = 0;
};

// The width curves are stroked with at a zoom: 3 x zoom, at least 3 pixels.
float CurveWidth(float zoom);
