// TCurveTool: edits a curve object's control points on the canvas: click to append a point
// or to insert one after the selected point, drag points, Delete removes the selected one.
// Each gesture writes the point list as one command string. The path the game follows is
// drawn through the points.
#pragma once

#include <cstdint>
#include <vector>

#include "editor/canvas/TTool.h"

class TQelLink;

class TCurveTool : public TTool {
public:
    explicit TCurveTool(IPaintBox* box);
    ~TCurveTool() override;

    bool HandleEvent(Event* event) override;
    void Prepare() override;
    void Draw(IPaintBox* box) override;
    bool CanActivate(Event* event) override;
    void SetParameter(const wxString& key, const wxString& value) override;
    void Deactivate() override;
    bool MouseHit(const FloatPoint& p, Component* cursorOwner) override;

    const std::vector<wxPoint>& GetPoints() const { return points; }
    int32_t GetSelectedPoint() const { return selectedPoint; }
    // The drawn path in canvas coordinates, about 5 view pixels between samples; sampled again
    // only when the points, the curve type or the zoom changed since the last call.
    const std::vector<FloatPoint>& SamplePath();

private:
    int32_t PointAt(const wxPoint& p) const;
    void HandleMouse(Event* event);
    void WriteCurve();

    std::vector<wxPoint> points;
    int32_t curveType = 0;
    int32_t selectedPoint = -1;
    bool dragging = false;
    TQelLink* changeLink = nullptr;
    // What the path was last sampled from.
    std::vector<wxPoint> sampledPoints;
    int32_t sampledType = -1;
    float sampledZoom = 0;
    std::vector<FloatPoint> path;
};
