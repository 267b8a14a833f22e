// TGWaySystem: a character's view of its scene's way system: the walkable area (border
// polygons and their triangles), the graph of way points, path searches over both, and the
// current path that the character follows.
#pragma once

#include <cstdint>
#include <vector>

#include "data/game/TWayScaling.h"
#include "data/model/TQelObjRef.h"
#include "runtime/pathfinding/WayGeometry.h"

class TGWaySystem : public TWayScaling {
public:
    // Reads points and border and triangulates; true when the border has at least 3 points.
    bool Load(const TQelObjRef& wayObject);

    TQelObjRef GetNearestPoint(const wxPoint& point) const;
    bool IsPathBlocked(const wxPoint& a, const wxPoint& b) const;
    bool ArePointsConnected(const TQelObjRef& from, const TQelObjRef& to) const;
    bool FindPath(const TQelObjRef& goalPoint, const wxPoint& start, const wxPoint& target);
    bool FindDirectStep(const wxPoint& start, const wxPoint& target);
    void SetDirectTarget(const wxPoint& target);
    wxPoint SnapIntoArea(const wxPoint& point);
    const wxPoint& GetFinalTarget() const { return finalTarget; }
    int32_t GetHeading(const wxPoint& position) const;
    // Moves the position by step towards the current path point; heading is set when the
    // direction to report changed. True once the walk has ended.
    bool StepAlongPath(float& x, float& y, int32_t& heading, float step);

    const TPointList& GetPath() const { return path; }
    int32_t GetCurrentIndex() const { return currentIndex; }
    const TQelObjRef& GetGoalPoint() const { return goalPoint; }
    // The way points seen from the start of the last search, in list order.
    std::vector<TQelObjRef> GetVisiblePoints() const;
    const TPolygonList& GetPolygons() const { return polygons; }
    const std::vector<TTriangle>& GetTriangles() const { return triangles; }
    // The candidate points of the last direct step, for the developer overlay.
    const std::vector<TFloatPoint>& GetDirectCandidates() const { return directCandidates; }

private:
    int32_t IndexOf(const TQelObjRef& point) const;
    int32_t NearestIndex(const wxPoint& point) const;
    bool Connected(int32_t from, int32_t to) const;
    void SearchWayPoints(int32_t start, int32_t goal);
    bool ContainsExactly(const wxPoint& point);
    // SegmentCrossesPolygons, skipping polygons and edges whose bounds the segment's bounds miss.
    bool CrossesBorder(const wxPoint& a, const wxPoint& b) const;
    void Triangulate(const TQelObjRef& wayObject);

    TPolygonList polygons;
    std::vector<TQelObjRef> points;
    // The graph as read at load: each point's position, the indexes of its relations and the
    // truncated length of each relation.
    // Relations of point i are entries firstRelation[i] to firstRelation[i + 1] - 1.
    std::vector<wxPoint> positions;
    std::vector<int32_t> firstRelation;
    std::vector<int32_t> relations;
    std::vector<int32_t> lengths;
    std::vector<TRect> polygonBounds;
    TPointList path;
    int32_t currentIndex = -1;
    bool headingSet = false;
    TQelObjRef goalPoint;
    std::vector<int32_t> visiblePoints; // indexes into points
    std::vector<TTriangle> triangles;
    std::vector<TFloatPoint> directCandidates;
    wxPoint finalTarget;
    bool headingForFinal = false;
    bool finalIsLastPathPoint = true;
};
