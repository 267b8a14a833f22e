// WayGeometry: the geometric tests of path finding on a border (polygons in scene pixels):
// even-odd containment, line of sight along the border, the shortest path over border corners,
// and tolerant tests on the triangles of the walkable area.
#pragma once

#include <cstdint>

#include "lua/PolygonGeometry.h"

struct TFloatPoint {
    float x = 0.0f;
    float y = 0.0f;
};

// Even-odd over the edges of all polygons together.
bool PointInPolygons(int32_t x, int32_t y, const TPolygonList& polygons);
// The segment stays inside: no edge crosses it, and its midpoint is inside. An edge equal to
// the segment counts as sight.
bool LineOfSight(double x1, double y1, double x2, double y2, const TPolygonList& polygons);
// The corners between start and target (both excluded), in walking order, along the shortest
// chain of mutual sight over the polygons' corners; [target] when the target is seen directly.
// False when either end lies outside, when no chain exists, or when the corners do not fit
// the search table.
bool SearchBorderPath(double x1, double y1, double x2, double y2, const TPolygonList& polygons, TPointList& path);
inline constexpr int32_t kBorderSearchNodes = 1000;
// Barycentric test with the triangle's cached area; tolerance 0 is the exact test.
bool TriangleContainsPoint(TTriangle& triangle, const wxPoint& point, double tolerance);
TFloatPoint ClosestPointOnTriangle(const TTriangle& triangle, const wxPoint& point);
// In whole degrees, 0 to 180.
int32_t AngleDifference(int32_t a, int32_t b);
