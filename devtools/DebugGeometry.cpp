// The overlay's four parts in their fixed order; a scene without characters ends the overlay
// after the interaction areas.
#include "devtools/DebugGeometry.h"

#include <algorithm>

#include "devtools/DebugDrawSwitches.h"
#include "devtools/DebugGeometryCanvas.h"
#include "devtools/DebugGeometrySource.h"
#include "graphics/Vector3.h"
#include "runtime/pathfinding/WayGeometry.h"

namespace {

// The bytes run blue, green, red, so 0x00FFFF is green plus red, which is yellow.
constexpr uint32_t kRed = 0x0000FF, kGreen = 0x00FF00, kYellow = 0x00FFFF, kCyan = 0xFFFF00, kBlue = 0xFF0000,
                   kWhite = 0xFFFFFF, kBlack = 0x000000;
constexpr int32_t kBoxHalf = 5, kCrossHalf = 6;

wxPoint Transformed(const Matrix3& m, const wxPoint& p) {
    // The third coordinate of 1 lets the matrix's translation act on the point. The casts below
    // cut towards zero, so 2.7 becomes 2 and -2.7 becomes -2.
    const Vector3 v = m.TransformVector(Vector3(float(p.x), float(p.y), 1));
    return {int32_t(v.x), int32_t(v.y)};
}

void DrawOutline(DebugGeometryCanvas& canvas, const TPointList& polygon, uint32_t color, float alpha) {
    for (size_t i = 0; i < polygon.size(); ++i)
        canvas.DrawLine(polygon[i], polygon[(i + 1) % polygon.size()], color, alpha);
}

void DrawInteractionAreas(DebugGeometryCanvas& canvas, DebugGeometrySource& source) {
    std::vector<DebugInteractionArea> areas;
    source.CollectInteractionAreas(areas);
    const wxPoint mouse = source.GetMousePosition();
    for (const DebugInteractionArea& area : areas) {
        for (const TPointList& polygon : area.polygons) {
            TPointList moved;
            moved.reserve(polygon.size());
            for (const wxPoint& p : polygon)
                moved.push_back(Transformed(area.transform, p) + area.shift);
            DrawOutline(canvas, moved, kRed, 1.0f);
        }
        // The pointer in the area's own coordinates, where its rectangle and polygons are stored.
        const wxPoint local = Transformed(area.inverse, mouse);
        const bool inBounds = area.bounds.Contains(local);
        const TRect& r = area.bounds;
        canvas.DrawRect(Transformed(area.transform, {r.x, r.y}),
                        Transformed(area.transform, {r.x + r.width, r.y + r.height}),
                        inBounds ? kYellow : kRed, 1.0f);
        // The bounding rectangle alone decides the colour above, while the name also needs the
        // pointer inside the polygons. The rectangle test comes first and spares the polygon test
        // for areas the pointer is not near.
        if (inBounds && IsPointInPolygons(local, area.polygons))
            canvas.DrawText(wxString::Format(u"%d %s", area.entity, area.name), {r.x, r.y});
    }
}

void DrawBox(DebugGeometryCanvas& canvas, const wxPoint& centre, uint32_t color) {
    // The box reaches five units to each side: a centre of (100, 50) gives the corners (95, 45)
    // and (105, 55).
    canvas.DrawRect({centre.x - kBoxHalf, centre.y - kBoxHalf}, {centre.x + kBoxHalf, centre.y + kBoxHalf},
                    color, 1.0f);
}

void DrawCross(DebugGeometryCanvas& canvas, const wxPoint& at, uint32_t color) {
    canvas.DrawLine({at.x - kCrossHalf, at.y - kCrossHalf}, {at.x + kCrossHalf, at.y + kCrossHalf}, color,
                    1.0f);
    canvas.DrawLine({at.x - kCrossHalf, at.y + kCrossHalf}, {at.x + kCrossHalf, at.y - kCrossHalf}, color,
                    1.0f);
}

wxPoint Corner(const TTrianglePoint& p) {
    return {int32_t(p.x), int32_t(p.y)};
}

void DrawWaySystem(DebugGeometryCanvas& canvas, DebugGeometrySource& source, DebugScene& scene) {
    // The pointer is a window point; the triangles are scene points.
    const wxPoint mouse = source.GetMousePosition() + scene.scroll;
    for (TTriangle& triangle : scene.triangles) {
        const wxPoint a = Corner(triangle.a), b = Corner(triangle.b), c = Corner(triangle.c);
        // The faint fill goes down before the edges so that the stronger lines stay visible on top
        // of it. The triangle under the pointer turns green.
        canvas.FillTriangle(a, b, c, TriangleContainsPoint(triangle, mouse, 0) ? kGreen : kRed, 0.1f);
        canvas.DrawLine(a, b, kRed, 0.4f);
        canvas.DrawLine(b, c, kRed, 0.4f);
        canvas.DrawLine(c, a, kRed, 0.4f);
    }
    for (const TPointList& border : scene.borders)
        DrawOutline(canvas, border, kGreen, 1.0f);
    const wxPoint target = source.GetLastWalkTarget();
    // The cross blinks with a period of 600 ms and shows in the first half: at 1300 ms the
    // remainder is 100 and it is drawn, at 1000 ms it is 400 and it is not. An x of -1 means there
    // is no target.
    if (target.x != -1 && source.GetBlinkTime() % 600 < 300) {
        // The black cross lies one unit lower and is drawn first, so it looks like a shadow that
        // sets the white one off from bright backgrounds.
        DrawCross(canvas, {target.x, target.y + 1}, kBlack);
        DrawCross(canvas, target, kWhite);
    }
    for (const DebugCharacter& character : scene.characters) {
        DrawBox(canvas, character.position, kCyan);
        DrawBox(canvas, character.destination, kYellow);
        // The number beside the character is its y coordinate in the scene.
        canvas.DrawText(wxString::Format(u"%d", character.position.y), character.position + wxPoint(10, 10));
        // Without path points there is no line at all, not even a straight one to the destination.
        if (character.path.empty()) continue;
        // The lines form one chain from the position through each path point, and the line after
        // the loop closes the gap from the last point to the destination.
        wxPoint from = character.position;
        for (const wxPoint& point : character.path) {
            canvas.DrawLine(from, point, kBlue, 1.0f);
            from = point;
        }
        canvas.DrawLine(from, character.destination, kBlue, 1.0f);
    }
}

void DrawWayPoints(DebugGeometryCanvas& canvas, const DebugScene& scene) {
    for (const DebugWayPoint& point : scene.wayPoints)
        for (int32_t linked : point.linkedIds) {
            // A link is drawn from the end with the smaller id, so one listed at both ends appears
            // once: point 3 draws its link to 7, and point 7 skips its link to 3. A point linked
            // to itself is skipped too.
            if (linked <= point.id) continue;
            const auto other = std::find_if(scene.wayPoints.begin(), scene.wayPoints.end(),
                                            [linked](const DebugWayPoint& p) { return p.id == linked; });
            // An id that belongs to no point of the scene is passed over.
            if (other != scene.wayPoints.end())
                canvas.DrawLine(point.position, other->position, kYellow, 1.0f);
        }
}

} // namespace

void DrawDebugGeometry(DebugGeometryCanvas& canvas, DebugGeometrySource& source) {
    const DebugDrawSwitches& switches = GetDebugDrawSwitches();
    // These areas are drawn before the offset is set, as they are not scene points, and they need
    // no shown scene.
    if (switches.interactionAreas) DrawInteractionAreas(canvas, source);
    // Collecting the scene is spared when none of the remaining parts would use it.
    if (!switches.waySystem && !switches.wayPoints && !switches.actionAreas) return;
    DebugScene scene;
    if (!source.CollectScene(scene) || scene.characters.empty()) return;
    // The negated scroll brings scene points into the window: with a scroll of 400, a point at x =
    // 500 is drawn at x = 100.
    canvas.SetOffset({-scene.scroll.x, -scene.scroll.y});
    if (switches.waySystem) DrawWaySystem(canvas, source, scene);
    if (switches.wayPoints) DrawWayPoints(canvas, scene);
    if (switches.actionAreas)
        for (const TPolygonList& area : scene.actionAreas)
            for (const TPointList& polygon : area)
                DrawOutline(canvas, polygon, kGreen, 1.0f);
    // The canvas keeps its offset between calls, so it goes back to zero here; otherwise the
    // interaction areas of the next call would be drawn shifted.
    canvas.SetOffset({0, 0});
}
