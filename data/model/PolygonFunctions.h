// Polygon sets as the border fields store them: one point list with the separator point
// (-10000, -10000) between polygons.
#pragma once

#include <vector>

#include "data/model/ValueOperations.h"
#include "platform/TRect.h"
#include "platform/wxPoint.h"

// Polygons of points; the same type as a list of point lists of the data model.
using TPolygonSet = std::vector<std::vector<wxPoint>>;

// Replaces the set's polygons by those of the points; false when a polygon has only one or two
// points (the polygons are stored all the same).
bool SplitPolygons(const TPointList& points, TPolygonSet& polygons);
// {smallest x, smallest y, width and height including both ends}; all zero without points.
TRect GetPolygonsBounds(const TPolygonSet& polygons);
