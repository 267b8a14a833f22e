/*
 * Flattens each connection curve into points, strokes them into a mesh and draws that mesh at an
 * offset. Slots are matched by the order of the Draw calls alone, so curves have to come in the
 * same order from frame to frame for their meshes to be found again. Slots are never removed; a
 * frame with fewer curves leaves the later ones unused.
 */
#include "editor/blocks/canvas/ConnectionCurves.h"

#include <algorithm>
#include <cmath>

#include "gui/skin/GuiDrawing.h"

namespace {

// Points of the flattened curve: about one per 8 pixels of its chord, 8 to 48.
int32_t SegmentCount(TPointF start, TPointF end) {
    // A chord of 200 gives 25 segments; below 72 the result stays at 8, and from 384 on at 48.
    const float chord = std::hypot(end.x - start.x, end.y - start.y);
    return std::clamp(int32_t(chord / 8), 8, 48);
}

bool Same(const TPointF& a, const TPointF& b) {
    return a.x == b.x && a.y == b.y;
}

} // namespace

float CurveWidth(float zoom) {
    return std::max(3 * zoom, 3.0f);
}

ConnectionCurves::ConnectionCurves() = default;
ConnectionCurves::~ConnectionCurves() = default;

void ConnectionCurves::Draw(TPointF start, TPointF end, uint32_t color, float zoom, float dx, float dy) {
    GuiGraphics* graphics = GetGuiGraphics();
    if (!graphics) return;
    if (size_t(count) >= slots.size()) slots.resize(size_t(count) + 1);
    Slot& slot = slots[size_t(count++)];
    // Zoom is compared as well because it sets the bulge and the width, even where both ends are
    // unchanged.
    if (slot.mesh && (!Same(slot.start, start) || !Same(slot.end, end) || slot.color != color || slot.zoom != zoom))
        slot.mesh.reset();
    if (!slot.mesh) {
        const float bulge = 100 * zoom;
        const TPointF p1{start.x + bulge, start.y}, p2{end.x - bulge, end.y};
        const int32_t segments = SegmentCount(start, end);
        std::vector<TPointF> points;
        // One more point than segments, since both ends are included.
        points.reserve(size_t(segments) + 1);
        for (int32_t i = 0; i <= segments; ++i) {
            const float t = float(i) / float(segments), u = 1 - t;
            const float a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
            points.push_back({a * start.x + b * p1.x + c * p2.x + d * end.x, a * start.y + b * p1.y + c * p2.y + d * end.y});
        }
        const std::vector<float> widths(points.size(), CurveWidth(zoom));
        slot.mesh = graphics->BuildStrokeMesh(points.data(), widths.data(), int32_t(points.size()), color, 1.0f);
        slot.start = start;
        slot.end = end;
        slot.color = color;
        slot.zoom = zoom;
        ++built;
    }
    graphics->DrawMesh(*slot.mesh, dx, dy);
}
