// PolygonTriangulation: triangles covering a simple polygon minus its holes, for filling the
// areas authors draw. Outlines made mid-edit may cross themselves: such input is refused with
// a TriangulationError before any triangle is made.
#pragma once

#include <vector>

#include "data/game/Triangulation.h"

// The outline and each hole must be simple rings of at least three distinct corners with an
// area, in either turning direction; no two edges of all rings may touch except neighbours at
// their shared corner, no corner may repeat, every hole must lie inside the outline and outside
// the other holes, and coordinates must stay within +-2^29. The triangles turn with positive
// orientation (as TriangulateConvex's); their areas add up to the outline's minus the holes'.
std::vector<TriangleCorners> TriangulatePolygon(const std::vector<wxPoint>& outline,
                                                const std::vector<std::vector<wxPoint>>& holes);
