// ConvexHull: orientation and distance of integer points and the convex hull of a point set,
// used by the triangulated scaling of way systems.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/wxPoint.h"

// Sign (-1, 0, 1) of the cross product (b - a) x (c - a).
int32_t GetOrientation(const wxPoint& a, const wxPoint& b, const wxPoint& c);
int64_t GetSquaredDistance(const wxPoint& a, const wxPoint& b);
// The hull's corners, turning with positive orientation and without collinear points; the
// single point (-1, 0) when there are fewer than three corners.
std::vector<wxPoint> ComputeConvexHull(const std::vector<wxPoint>& points);
