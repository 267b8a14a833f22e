// CurveBand: the area between the two lines of a min/max curve as triangles. Both lines run from
// left to right (x never decreases), so the band is cut at every point of either line and at
// every crossing, and each piece between two cuts becomes two triangles.
#pragma once

#include <vector>

struct BandPoint {
    float x = 0;
    float y = 0;
};

struct BandTriangle {
    BandPoint a, b, c;
};

// Left of a line's first point and right of its last, the line keeps that point's y. Points
// with the same x make a vertical step.
std::vector<BandTriangle> TriangulateBand(const std::vector<BandPoint>& upper, const std::vector<BandPoint>& lower);
