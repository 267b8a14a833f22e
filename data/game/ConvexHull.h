// ConvexHull: orientation and distance of integer points and the convex hull of a point set,
// used by the triangulated scaling of way systems.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/wxPoint.h"

struct HullPoint {
    double x;
    double y;
};

// Orders points around a pivot by decreasing angle (counted counter-clockwise from +x with y
// up), nearer points first along one direction. A strict weak ordering only while all points
// lie on one side of a line through the pivot. The pivot must outlive the predicate.
class PolarAngleLess {
public:
    explicit PolarAngleLess(const HullPoint& pivot) : pivot_(pivot) {}
    bool operator()(const HullPoint& a, const HullPoint& b) const;

private:
    const HullPoint& pivot_;
};

// Sign (-1, 0, 1) of the cross product (b - a) x (c - a).
int32_t GetOrientation(const wxPoint& a, const wxPoint& b, const wxPoint& c);
int64_t GetSquaredDistance(const wxPoint& a, const wxPoint& b);
// The hull's corners, turning with positive orientation and without collinear points; the
// single point (-1, 0) when there are fewer than three corners.
std::vector<wxPoint> ComputeConvexHull(const std::vector<wxPoint>& points);
