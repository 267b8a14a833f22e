// Triangulation: a Delaunay triangulation inside a convex outer boundary, with inner points.
// Degenerate input is refused with a TriangulationError.
#pragma once

#include <array>
#include <stdexcept>
#include <vector>

#include "platform/wxPoint.h"

class TriangulationError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

using TriangleCorners = std::array<wxPoint, 3>;

// The boundary must be convex, turning with positive orientation and without collinear
// corners; inner points must lie inside it or on it. Every triangle turns with positive
// orientation. Throws TriangulationError for a boundary of fewer than three corners or of no
// area, for a repeated point, for a point outside the boundary and for coordinates beyond
// +-2^30.
std::vector<TriangleCorners> TriangulateConvex(const std::vector<wxPoint>& boundary,
                                               const std::vector<wxPoint>& inner);
