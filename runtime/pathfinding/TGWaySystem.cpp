// TGWaySystem: loading and triangulating the border, the way-point search, the border
// fallback, direct steps, snapping and stepping along the found path.
#include "runtime/pathfinding/TGWaySystem.h"

#include <algorithm>
#include <cmath>
#include <queue>

#include "data/game/GameXmlIds.h"
#include "platform/MessageLog.h"
#include "runtime/pathfinding/TConstrainedTriangulation.h"

namespace {

constexpr double kPi = 3.14159265359;
constexpr double kSnapTolerance = 0.2;
constexpr float kSnapStartDistance = 10000000.0f;
constexpr float kSnapReach = 100.0f; // squared: 10 pixels
constexpr int32_t kMaxCandidateAngle = 80;

int64_t SquaredDistance(const wxPoint& a, const wxPoint& b) {
    const int64_t dx = int64_t(a.x) - b.x, dy = int64_t(a.y) - b.y;
    return dx * dx + dy * dy;
}

int32_t TruncatedDistance(const wxPoint& a, const wxPoint& b) {
    return static_cast<int32_t>(std::sqrt(static_cast<double>(SquaredDistance(a, b))));
}

int32_t WholeDegrees(double y, double x) {
    return static_cast<int32_t>(std::atan2(y, x) * 180.0 / kPi);
}

// The segments p-q and a-b meet, both parameters in [0, 1] (floats).
bool SegmentHitsEdge(float px, float py, float qx, float qy, const wxPoint& a, const wxPoint& b) {
    const float rx = qx - px, ry = qy - py;
    const float sx = float(b.x - a.x), sy = float(b.y - a.y);
    const float denominator = rx * sy - ry * sx;
    if (denominator == 0.0f) return false;
    const float wx = a.x - px, wy = a.y - py;
    const float t = (wx * sy - wy * sx) / denominator;
    const float u = (wx * ry - wy * rx) / denominator;
    return t >= 0.0f && t <= 1.0f && u >= 0.0f && u <= 1.0f;
}

} // namespace

bool TGWaySystem::Load(const TQelObjRef& wayObject) {
    points.clear();
    wayObject.GetLinks(XmlId::WaySystemPoints, 0, points);
    SetMode(wayObject.GetInt(XmlId::WaySystemScaleInterpolation));
    Build(points);
    positions.clear();
    relations.assign(points.size(), {});
    for (const TQelObjRef& point : points) positions.push_back(point.GetPoint(XmlId::PointPosition));
    for (size_t i = 0; i < points.size(); ++i) {
        std::vector<TQelObjRef> related;
        points[i].GetLinks(XmlId::PointRelations, 0, related);
        for (const TQelObjRef& other : related) {
            const int32_t index = IndexOf(other);
            if (index >= 0) relations[i].push_back(index);
        }
    }
    path.clear();
    currentIndex = -1;
    TPointList border;
    wayObject.GetPointList(XmlId::WaySystemBorder, border);
    SplitPolygons(border, polygons);
    triangles.clear();
    if (!polygons.empty()) Triangulate(wayObject);
    return border.size() >= 3;
}

// A polygon whose first point lies inside another is a hole of it; the others are outer
// areas, each triangulated with its holes.
void TGWaySystem::Triangulate(const TQelObjRef& wayObject) {
    const size_t count = polygons.size();
    std::vector<std::vector<size_t>> holesOf(count);
    std::vector<bool> isHole(count, false);
    for (size_t k = 0; k < count; ++k) {
        if (polygons[k].empty()) continue;
        for (size_t j = 0; j < count; ++j) {
            if (k == j || !PointInPolygons(polygons[k][0].x, polygons[k][0].y, {polygons[j]})) continue;
            isHole[k] = true;
            holesOf[j].push_back(k);
        }
    }
    for (size_t j = 0; j < count; ++j) {
        if (isHole[j] || polygons[j].size() < 3) continue;
        TConstrainedTriangulation triangulation(polygons[j]);
        for (size_t k : holesOf[j])
            if (polygons[k].size() >= 3) triangulation.AddHole(polygons[k]);
        try {
            triangulation.Triangulate();
        } catch (const TriangulationError& error) {
            wxString reason;
            reason.AppendUtf8(error.what());
            LogPrintf(LOG_ERROR, u"waysystem %d %s on scene %s is not regular and cannot be triangulated: %s",
                      wayObject.GetId().id, wxString(wayObject.GetName()), wxString(wayObject.GetParent().GetName()),
                      reason);
            return;
        }
        for (const TriangleCorners& corners : triangulation.GetTriangles()) {
            TTriangle triangle;
            triangle.a = {double(corners[0].x), double(corners[0].y)};
            triangle.b = {double(corners[1].x), double(corners[1].y)};
            triangle.c = {double(corners[2].x), double(corners[2].y)};
            triangles.push_back(triangle);
        }
    }
}

int32_t TGWaySystem::IndexOf(const TQelObjRef& point) const {
    if (!point.IsSet()) return -1;
    for (size_t i = 0; i < points.size(); ++i)
        if (points[i] == point) return static_cast<int32_t>(i);
    return -1;
}

int32_t TGWaySystem::NearestIndex(const wxPoint& point) const {
    int32_t nearest = -1;
    int64_t best = 0;
    for (size_t i = 0; i < positions.size(); ++i) {
        const int64_t distance = SquaredDistance(positions[i], point);
        if (nearest >= 0 && distance >= best) continue;
        nearest = static_cast<int32_t>(i);
        best = distance;
    }
    return nearest;
}

TQelObjRef TGWaySystem::GetNearestPoint(const wxPoint& point) const {
    const int32_t index = NearestIndex(point);
    return index < 0 ? TQelObjRef() : points[index];
}

bool TGWaySystem::IsPathBlocked(const wxPoint& a, const wxPoint& b) const {
    return SegmentCrossesPolygons(a, b, polygons);
}

bool TGWaySystem::ArePointsConnected(const TQelObjRef& from, const TQelObjRef& to) const {
    if (from == to) return true;
    return Connected(IndexOf(from), IndexOf(to));
}

bool TGWaySystem::Connected(int32_t from, int32_t to) const {
    if (from == to) return true;
    if (from < 0 || to < 0) return false;
    std::vector<bool> listed(points.size(), false);
    std::vector<int32_t> list;
    for (int32_t r : relations[from]) {
        if (listed[r]) continue;
        listed[r] = true;
        list.push_back(r);
    }
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i] == to) return true;
        for (int32_t r : relations[list[i]]) {
            if (listed[r]) continue;
            listed[r] = true;
            list.push_back(r);
        }
    }
    return false;
}

// A* over the way points. Of two open nodes with the same g + h the one opened later goes
// first; a node whose g drops keeps its place in that order.
void TGWaySystem::SearchWayPoints(int32_t start, int32_t goal) {
    struct Node {
        int32_t point;
        int32_t parent;
        int32_t g;
        int32_t h;
    };
    struct Entry {
        int64_t f;
        int32_t node;
        bool operator<(const Entry& other) const { return f != other.f ? f > other.f : node < other.node; }
    };
    std::vector<Node> nodes;
    nodes.reserve(100);
    std::vector<int32_t> nodeOf(points.size(), -1);
    std::vector<bool> closed;
    std::priority_queue<Entry> open;
    nodes.push_back({start, -1, 0, 0});
    nodeOf[start] = 0;
    closed.push_back(false);
    open.push({0, 0});
    const wxPoint& goalPosition = positions[goal];
    while (!open.empty()) {
        const Entry entry = open.top();
        open.pop();
        const int32_t current = entry.node;
        if (closed[current] || entry.f != int64_t(nodes[current].g) + nodes[current].h) continue;
        if (nodes[current].point == goal) {
            for (int32_t n = current; n >= 0; n = nodes[n].parent) path.push_back(positions[nodes[n].point]);
            std::reverse(path.begin(), path.end());
            return;
        }
        closed[current] = true;
        const int32_t from = nodes[current].point;
        for (int32_t related : relations[from]) {
            const int32_t g = nodes[current].g + TruncatedDistance(positions[from], positions[related]);
            const int32_t known = nodeOf[related];
            if (known >= 0) {
                if (closed[known] || g >= nodes[known].g) continue;
                nodes[known].parent = current;
                nodes[known].g = g;
                open.push({int64_t(g) + nodes[known].h, known});
                continue;
            }
            const int32_t node = static_cast<int32_t>(nodes.size());
            nodes.push_back({related, current, g, TruncatedDistance(positions[related], goalPosition)});
            closed.push_back(false);
            nodeOf[related] = node;
            open.push({int64_t(g) + nodes[node].h, node});
        }
    }
}

bool TGWaySystem::FindPath(const TQelObjRef& goal, const wxPoint& start, const wxPoint& target) {
    visiblePoints.clear();
    path.clear();
    currentIndex = -1;
    goalPoint = goal;
    headingSet = false;
    headingForFinal = false;
    std::vector<int32_t> visible;
    int32_t startPoint = -1;
    for (size_t i = 0; i < positions.size(); ++i) {
        if (SegmentCrossesPolygons(start, positions[i], polygons)) continue;
        visible.push_back(static_cast<int32_t>(i));
        visiblePoints.push_back(points[i]);
        if (startPoint < 0 || SquaredDistance(positions[i], start) < SquaredDistance(positions[startPoint], start))
            startPoint = static_cast<int32_t>(i);
    }
    if (visible.empty()) {
        if (LineOfSight(start.x, start.y, target.x, target.y, polygons)) path.assign(1, target);
        else if (!SearchBorderPath(start.x, start.y, target.x, target.y, polygons, path)) return false;
        currentIndex = 0;
        finalTarget = target;
        finalIsLastPathPoint = false;
        return true;
    }
    const int32_t goalIndex = IndexOf(goal);
    if (goalIndex >= 0 && Connected(startPoint, goalIndex)) SearchWayPoints(startPoint, goalIndex);
    if (visible.size() > 1 && path.size() >= 2) {
        size_t skip = 0;
        for (int32_t v : visible)
            for (size_t j = 1; j < path.size(); ++j)
                if (path[j] == positions[v]) {
                    skip = std::max(skip, j);
                    break;
                }
        path.erase(path.begin(), path.begin() + skip);
    }
    if (!path.empty() && path.front() == start) path.erase(path.begin());
    currentIndex = 0;
    if (target.x == -1 || target.y == -1) {
        finalIsLastPathPoint = true;
        if (!path.empty()) finalTarget = path.back();
        return !path.empty();
    }
    if (path.empty()) return false;
    finalTarget = path.back();
    finalIsLastPathPoint = true;
    for (size_t i = 0; i < path.size(); ++i) {
        if (SegmentCrossesPolygons(path[i], target, polygons)) continue;
        path.resize(i + 1);
        finalTarget = target;
        finalIsLastPathPoint = false;
        break;
    }
    return true;
}

bool TGWaySystem::ContainsExactly(const wxPoint& point) {
    for (TTriangle& triangle : triangles)
        if (TriangleContainsPoint(triangle, point, 0.0)) return true;
    return false;
}

bool TGWaySystem::FindDirectStep(const wxPoint& start, const wxPoint& target) {
    visiblePoints.clear();
    path.clear();
    currentIndex = -1;
    headingSet = false;
    headingForFinal = false;
    if (ContainsExactly(target)) {
        path.assign(1, target);
        currentIndex = 0;
        finalTarget = target;
        return true;
    }
    bool startInside = false;
    for (TTriangle& triangle : triangles)
        if (TriangleContainsPoint(triangle, start, kSnapTolerance)) startInside = true;
    if (!startInside) return false;
    // Where the circle through the target around the start meets the border, a candidate
    // on each side of the edge.
    const double dx = double(target.x) - start.x, dy = double(target.y) - start.y;
    const float radius = static_cast<float>(std::sqrt(dx * dx + dy * dy));
    directCandidates.clear();
    for (const TPointList& polygon : polygons) {
        for (size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
            const wxPoint& a = polygon[j];
            const wxPoint& b = polygon[i];
            const float ex = float(b.x - a.x), ey = float(b.y - a.y);
            const float fx = float(a.x - start.x), fy = float(a.y - start.y);
            const float qa = ex * ex + ey * ey;
            if (qa == 0.0f) continue;
            const float qb = 2.0f * (fx * ex + fy * ey);
            const float qc = fx * fx + fy * fy - radius * radius;
            const float discriminant = qb * qb - 4.0f * qa * qc;
            if (discriminant < 0.0f) continue;
            const float root = std::sqrt(discriminant);
            float roots[2] = {(-qb - root) / (2.0f * qa), (-qb + root) / (2.0f * qa)};
            const float length = std::sqrt(qa);
            const float nx = -ey / length * 2.0f, ny = ex / length * 2.0f; // normal of start - end
            for (float s : roots) {
                if (s < 0.0f || s > 1.0f) continue;
                const float px = a.x + ex * s, py = a.y + ey * s;
                directCandidates.push_back({px + nx, py + ny});
                directCandidates.push_back({px - nx, py - ny});
            }
        }
    }
    const int32_t targetAngle = WholeDegrees(double(start.y) - target.y, double(start.x) - target.x);
    std::vector<std::pair<int32_t, TFloatPoint>> ordered;
    for (const TFloatPoint& c : directCandidates)
        ordered.push_back({AngleDifference(targetAngle, WholeDegrees(start.y - c.y, start.x - c.x)), c});
    std::stable_sort(ordered.begin(), ordered.end(), [](const auto& l, const auto& r) { return l.first < r.first; });
    for (const auto& [difference, c] : ordered) {
        if (difference > kMaxCandidateAngle) return false;
        bool blocked = false;
        for (const TPointList& polygon : polygons)
            for (size_t i = 0, j = polygon.size() - 1; i < polygon.size() && !blocked; j = i++)
                blocked = SegmentHitsEdge(float(start.x), float(start.y), c.x, c.y, polygon[j], polygon[i]);
        const wxPoint point(static_cast<int32_t>(c.x), static_cast<int32_t>(c.y));
        if (blocked || !ContainsExactly(point)) continue;
        path.assign(1, point);
        currentIndex = 0;
        finalTarget = point;
        return true;
    }
    return false;
}

void TGWaySystem::SetDirectTarget(const wxPoint& target) {
    path.clear();
    finalTarget = target;
    headingForFinal = true;
    finalIsLastPathPoint = false;
    headingSet = false;
    currentIndex = -1;
}

wxPoint TGWaySystem::SnapIntoArea(const wxPoint& point) {
    if (ContainsExactly(point)) return point;
    float best = kSnapStartDistance;
    TFloatPoint closest;
    for (TTriangle& triangle : triangles) {
        if (!TriangleContainsPoint(triangle, point, kSnapTolerance) || TriangleContainsPoint(triangle, point, 0.0))
            continue;
        const TFloatPoint c = ClosestPointOnTriangle(triangle, point);
        const float distance = (c.x - point.x) * (c.x - point.x) + (c.y - point.y) * (c.y - point.y);
        if (distance >= best) continue;
        best = distance;
        closest = c;
    }
    if (best >= kSnapReach) return point;
    return wxPoint(static_cast<int32_t>(closest.x), static_cast<int32_t>(closest.y));
}

int32_t TGWaySystem::GetHeading(const wxPoint& position) const {
    const bool onPath = currentIndex >= 0 && currentIndex < static_cast<int32_t>(path.size());
    const wxPoint& to = onPath ? path[currentIndex] : finalTarget;
    return DirectionFromVector(float(to.x - position.x), float(to.y - position.y));
}

bool TGWaySystem::StepAlongPath(float& x, float& y, int32_t& heading, float step) {
    const int32_t size = static_cast<int32_t>(path.size());
    if (!headingForFinal && (currentIndex < 0 || currentIndex >= size)) return false;
    wxPoint target = headingForFinal ? finalTarget : path[currentIndex];
    bool advanced = false;
    if (!headingForFinal && wxPoint(int32_t(x), int32_t(y)) == target && currentIndex + 1 < size) {
        target = path[++currentIndex];
        advanced = true;
    }
    const float vx = target.x - x, vy = target.y - y;
    if (advanced || !headingSet) heading = DirectionFromVector(vx, vy);
    const float length = std::sqrt(vx * vx + vy * vy);
    if (length > 0.0f) {
        const float nx = x + vx / length * step, ny = y + vy / length * step;
        const bool reached = (vx > 0 && nx >= target.x) || (vx < 0 && nx <= target.x) ||
                             (vy > 0 && ny >= target.y) || (vy < 0 && ny <= target.y);
        if (!reached) {
            x = nx;
            y = ny;
            headingSet = true;
            return false;
        }
    }
    x = float(target.x);
    y = float(target.y);
    if (!headingForFinal && currentIndex + 1 < size) {
        headingSet = true;
        return false;
    }
    if (finalIsLastPathPoint || wxPoint(int32_t(x), int32_t(y)) == finalTarget) return true;
    headingForFinal = true;
    headingSet = false;
    return false;
}
