// TWayScaleTable: what a way system's scaling needs at run time: the sizes of its points
// sorted along one axis, or a triangulation of the points.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/wxPoint.h"

// One way-system point whose PointSize is set.
struct TScalePoint {
    int32_t coordinate; // y in interpolation mode 0, x otherwise
    int16_t size;
};

struct TScaleTriangle {
    int32_t x0, y0, x1, y1, x2, y2;
    int32_t size0, size1, size2; // PointSize at each corner
    float area;                  // signed

    // The weights of corners 1 and 2; true when the point lies inside or on the triangle.
    bool GetWeights(const wxPoint& point, double& w1, double& w2) const;
};

class TWayScaleTable {
public:
    explicit TWayScaleTable(int32_t mode) : interpolation(mode) {}
    // Keeps the storage; triangles and interpolation stay.
    void ClearSizePoints() { sizePoints.clear(); }

    std::vector<TScaleTriangle> triangles; // filled only in mode 2
    // 0 follows y, 1 follows x, 2 the triangles (x while there are none); above 2 acts as 1.
    int32_t interpolation;
    std::vector<TScalePoint> sizePoints; // sorted by ascending coordinate
};
