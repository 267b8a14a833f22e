// TConstrainedTriangulation: the constrained Delaunay triangulation of one outer polygon with
// holes. Input that is not a set of simple, disjoint polygons is refused with a
// TriangulationError whose text says what is wrong.
#pragma once

#include <vector>

#include "data/game/Triangulation.h"
#include "platform/wxPoint.h"

class TConstrainedTriangulation {
public:
    explicit TConstrainedTriangulation(std::vector<wxPoint> outer);

    // A hole must lie inside the outer polygon; a polygon inside a hole is walkable again.
    void AddHole(std::vector<wxPoint> hole);
    // Every triangle turns with positive orientation. Coordinates are limited to +-2^29 so that
    // the exact predicates fit 128 bits.
    void Triangulate();
    const std::vector<TriangleCorners>& GetTriangles() const { return triangles; }

private:
    std::vector<std::vector<wxPoint>> rings; // the outer polygon first
    std::vector<TriangleCorners> triangles;
};
