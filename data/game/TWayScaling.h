// TWayScaling: the size in percent at which a character is drawn at a point of a scene, from
// the scaling points of its way system: along one axis, or over the plane by triangles.
#pragma once

#include <cstdint>
#include <vector>

#include "data/game/TWayScaleTable.h"
#include "platform/wxPoint.h"

class TQelObjRef;

class TWayScaling {
public:
    static constexpr int32_t kVertical = 0;
    static constexpr int32_t kHorizontal = 1;
    static constexpr int32_t kTriangulated = 2;

    // Negative modes are stored as 0; modes above 2 behave like 1.
    void SetMode(int32_t value) { table.interpolation = value < 0 ? 0 : value; }
    int32_t GetMode() const { return table.interpolation; }
    // From the Points objects; those with PointSize -1 take no part.
    void Build(const std::vector<TQelObjRef>& pointObjects);
    float GetScaleAt(const wxPoint& point) const;

    const std::vector<TScaleTriangle>& GetTriangles() const { return table.triangles; }
    const std::vector<TScalePoint>& GetList() const { return table.sizePoints; }

private:
    void BuildTriangles(std::vector<wxPoint> positions, std::vector<int32_t> scales);
    float GetTriangleScale(const wxPoint& point) const;
    float GetListScale(const wxPoint& point) const;

    TWayScaleTable table{kVertical};
};
