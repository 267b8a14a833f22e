// TWayScaling: the size in percent at which a character is drawn at a point of a scene, from
// the scaling points of its way system: along one axis, or over the plane by triangles.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/wxPoint.h"

class TQelObjRef;

struct ScaleTriangle {
    int32_t x0, y0, x1, y1, x2, y2;
    int32_t s0, s1, s2; // percent at each corner
    float area;         // signed

    // The weights of corners 1 and 2; true when the point lies inside or on the triangle.
    bool GetWeights(const wxPoint& point, double& w1, double& w2) const;
};

struct ScalePoint {
    int32_t position; // y in mode 0, x otherwise
    int16_t scale;
};

class TWayScaling {
public:
    static constexpr int32_t kVertical = 0;
    static constexpr int32_t kHorizontal = 1;
    static constexpr int32_t kTriangulated = 2;

    // Negative modes are stored as 0; modes above 2 behave like 1.
    void SetMode(int32_t value) { mode = value < 0 ? 0 : value; }
    int32_t GetMode() const { return mode; }
    // From the Points objects; those with PointSize -1 take no part.
    void Build(const std::vector<TQelObjRef>& pointObjects);
    float GetScaleAt(const wxPoint& point) const;

    const std::vector<ScaleTriangle>& GetTriangles() const { return triangles; }
    const std::vector<ScalePoint>& GetList() const { return list; }

private:
    void BuildTriangles(std::vector<wxPoint> positions, std::vector<int32_t> scales);
    float GetTriangleScale(const wxPoint& point) const;
    float GetListScale(const wxPoint& point) const;

    std::vector<ScaleTriangle> triangles;
    int32_t mode = 0;
    std::vector<ScalePoint> list;
};
