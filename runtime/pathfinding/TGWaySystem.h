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
    const std::vector<TQelObjRef>& GetPoints() const { return points; }
    // The candidate points of the last direct step, for the developer overlay.
    const std::vector<TFloatPoint>& GetDirectCandidates() const { return directCandidates; }

private:
    int32_t IndexOf(const TQelObjRef& point) const;
    int32_t NearestIndex(const wxPoint& point) const;
    bool Connected(int32_t from, int32_t to) const;
    void SearchWayPoints(int32_t start, int32_t goal);
    // The nearest point seen from start, ties to the lower index; -1 when none is seen.
    int32_t NearestVisibleIndex(const wxPoint& start);
    // Where the path may start again: the largest first index of a path position (from 1 on)
    // that the start sees; 0 when it sees none.
    size_t LastSeenPathIndex(const wxPoint& start) const;
    bool ContainsExactly(const wxPoint& point);
    // SegmentCrossesPolygons, skipping polygons and edges whose bounds the segment's bounds miss.
    bool CrossesBorder(const wxPoint& a, const wxPoint& b) const;
    void Triangulate(const TQelObjRef& wayObject);

    TPolygonList polygons;
    std::vector<TQelObjRef> points;
    // The graph as read at load: each point's position and its relations, each with the
    // truncated length to the related point.
    // Relations of point i are entries firstRelation[i] to firstRelation[i + 1] - 1.
    struct Relation {
        int32_t point, length;
    };
    std::vector<wxPoint> positions;
    std::vector<int32_t> firstRelation;
    std::vector<Relation> relations;
    std::vector<TRect> polygonBounds;
    TPointList path;
    int32_t currentIndex = -1;
    bool headingSet = false;
    TQelObjRef goalPoint;
    // Where the last search started from, for GetVisiblePoints.
    wxPoint visibleFrom;
    bool searchedFromStart = false;
    std::vector<TTriangle> triangles;
    std::vector<TFloatPoint> directCandidates;
    wxPoint finalTarget;
    bool headingForFinal = false;
    bool finalIsLastPathPoint = true;

    // Search storage kept between searches. A node belongs to the current search when its
    // stamp is searchStamp; heap keys pack f above the reversed opening order. g is INT32_MAX
    // before the node is opened and INT32_MIN once it is closed, so one comparison with a new
    // cost tells whether to open or lower it. h is the node's distance to the point hGoal,
    // kept while searches go to the same goal.
    struct SearchNode {
        int32_t g = 0, h = 0, parent = -1, opened = -1, stamp = 0, hGoal = -1;
    };
    std::vector<SearchNode> searchNodes;
    std::vector<int32_t> openedPoints; // point by opening order
    // A binary heap of the open nodes' keys, each node in it once: a lower g moves its key up.
    std::vector<uint64_t> openHeap;
    std::vector<int32_t> heapSlot; // slot in openHeap by opening order
    int32_t searchStamp = 0;
    std::vector<std::pair<int64_t, int32_t>> byDistance; // (squared distance, point)
};
