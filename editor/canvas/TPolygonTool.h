// TPolygonTool: draws and edits the polygons of one point-list field (several polygons share
// the list, split by the separator point): click to add corners, click the first corner to
// close, drag corners or (with Ctrl) the whole set, insert corners on edges, delete corners or
// polygons. Each gesture is written back as one command string. As an objects tool's sub-tool
// it also draws the other objects' polygons, or with "DrawOnlyArea=true" their filled area.
#pragma once

#include <cstdint>
#include <vector>

#include "data/game/Triangulation.h"
#include "editor/canvas/TTool.h"
#include "graphics/Matrix3.h"
#include "lua/PolygonGeometry.h"

class TQelLink;

// The record of one object shown by an objects tool.
struct PolygonItemData {
    TPolygonList polygons;
    // The filled area: polygon 0 minus the polygons that start inside it; empty when the
    // outline cannot be filled (crossing or degenerate).
    std::vector<TriangleCorners> triangles;
    TQelObjRef object;
};

class TPolygonTool : public TTool {
public:
    explicit TPolygonTool(IPaintBox* box);
    ~TPolygonTool() override;

    bool HandleEvent(Event* event) override;
    void Prepare() override;
    void DrawItem(IPaintBox* box, void* item) override;
    void Draw(IPaintBox* box) override;
    void* CreateItemData(const TQelObjRef& object, int32_t fieldId) override;
    void FreeItemData(void* item) override;
    TRect GetBounds(const FloatPoint& p) override;
    TRect GetItemBounds(void* item, const FloatPoint& p) override;
    bool CanActivate(Event* event) override;
    void SetParameter(const wxString& key, const wxString& value) override;
    bool IsToolFor(const TQelObjRef& object) override;
    bool MouseHit(const FloatPoint& p, Component* cursorOwner) override;

    const TPolygonList& GetPolygons() const { return polygons; }
    bool IsCreating() const { return creating; }
    int32_t GetSelectedPolygon() const { return selectedPolygon; }
    int32_t GetSelectedPoint() const { return selectedPoint; }

private:
    bool HandleMouse(Event* event);
    bool HandleLeftDown(Event* event, const wxPoint& q);
    void HandleOtherButton();
    void SnapRubberBand(const wxPoint& q);
    void Select(int32_t polygon, int32_t point);
    void ClearSelection();
    void BeginDrag(const wxPoint& q);
    void DeleteSelection(bool wholePolygon);
    void MoveSelection(int32_t dx, int32_t dy);
    void WritePolygons(bool whole);
    // Point handle size and offset at the canvas's zoom.
    void HitSizes(int32_t& size, int32_t& offset);
    Matrix3 GetItemMatrix(const TQelObjRef& object) const;
    wxPoint ToObjectFrame(const TQelObjRef& object, const FloatPoint& p) const;

    bool drawOnlyArea = false;
    TPolygonList polygons;
    wxPoint dragOrigin;
    TPolygonList dragBackup;
    bool dragging = false;
    bool moved = false;
    bool creating = false;
    wxPoint rubberBand;
    int32_t selectedPolygon = -1;
    int32_t selectedPoint = -1;
    bool drawDeselected = false;
    TQelLink* changeLink = nullptr;
    bool mouseControl = false;
    bool mouseAlt = false;
};
