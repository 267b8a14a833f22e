// TGWaySystem: loading and triangulating the border, the way-point search, the border
// fallback, direct steps, snapping and stepping along the found path.
#include "runtime/pathfinding/TGWaySystem.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "data/game/GameXmlIds.h"
#include "platform/MessageLog.h"
#include "platform/NumberConversion.h"
#include "runtime/pathfinding/TConstrainedTriangulation.h"

namespace {

// Keeps the way points as parallel arrays, so that searches work on indices and plain positions
// instead of objects. Load has to fill them first, together with the border polygons, their bounds
// and the triangles. FindPath, FindDirectStep or SetDirectTarget then sets the shared path,
// current index, final target and heading flags. StepAlongPath consumes that state, one call for
// each step, until it returns true. Sight between points is tested against the polygon edges,
// while standing inside the area is tested against the triangles.
constexpr double kPi = 3.14159265359;
constexpr double kSnapTolerance = 0.2;
constexpr float kSnapStartDistance = 10000000.0f;
constexpr float kSnapReach = 100.0f; // squared: 10 pixels
constexpr int32_t kMaxCandidateAngle = 80;

// In 32 bits the square would overflow from a distance of 46341 on.
int64_t SquaredDistance(const wxPoint& a, const wxPoint& b) {
    const int64_t dx = int64_t(a.x) - b.x, dy = int64_t(a.y) - b.y;
    return dx * dx + dy * dy;
}

int32_t TruncatedDistance(const wxPoint& a, const wxPoint& b) {
    return ClampToInt32(std::sqrt(static_cast<double>(SquaredDistance(a, b))));
}

// Truncates towards zero: y = 1, x = -2 is 153.43 degrees and gives 153.
int32_t WholeDegrees(double y, double x) {
    return static_cast<int32_t>(std::atan2(y, x) * 180.0 / kPi);
}

// The segments p-q and a-b meet, both parameters in [0, 1] (floats).
bool SegmentHitsEdge(float px, float py, float qx, float qy, const wxPoint& a, const wxPoint& b) {
    const float rx = qx - px, ry = qy - py;
    const float sx = float(b.x - a.x), sy = float(b.y - a.y);
    const float denominator = rx * sy - ry * sx;
    // Parallel segments count as not meeting, even when they overlap.
    if (denominator == 0.0f) return false;
    const float wx = a.x - px, wy = a.y - py;
    // t runs along p-q and u along a-b. For (0,0)-(4,0) and (2,-1)-(2,3) the denominator is 16, t
    // is 0.5 and u is 0.25, so they meet at (2,0).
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
    relations.clear();
    // Relations of point i occupy the range from firstRelation[i] up to, but not including,
    // firstRelation[i + 1]. Points with 2, 0 and 3 relations give 0, 2, 2, 5.
    firstRelation.assign(1, 0);
    // All positions must be known before the next loop, which measures relations to points further
    // on in the list.
    for (const TQelObjRef& point : points) positions.push_back(point.GetPoint(XmlId::PointPosition));
    for (size_t i = 0; i < points.size(); ++i) {
        std::vector<TQelObjRef> related;
        points[i].GetLinks(XmlId::PointRelations, 0, related);
        for (const TQelObjRef& other : related) {
            const int32_t index = IndexOf(other);
            if (index < 0) {
                // The search walks this system's points only; a relation leaving them is refused.
                LogPrintf(
                    LOG_WARNING,
                    u"waysystem %d %s on scene %s: way point %d relates to way point %d, which is not one of "
                    u"its points; the relation is ignored",
                    wayObject.GetId().id, wxString(wayObject.GetName()),
                    wxString(wayObject.GetParent().GetName()), points[i].GetId().id, other.GetId().id);
                continue;
            }
            // Stored under point i alone, so a relation can be walked back only if the other point
            // lists it too.
            relations.push_back({index, TruncatedDistance(positions[i], positions[index])});
        }
        firstRelation.push_back(static_cast<int32_t>(relations.size()));
    }
    path.clear();
    currentIndex = -1;
    searchNodes.clear(); // their distances to a goal belong to the old positions
    TPointList border;
    wayObject.GetPointList(XmlId::WaySystemBorder, border);
    SplitPolygons(border, polygons);
    // Runs parallel to polygons; CrossesBorder uses the same index for both.
    polygonBounds.clear();
    for (const TPointList& polygon : polygons) polygonBounds.push_back(GetBoundingRect(polygon));
    triangles.clear();
    if (!polygons.empty()) Triangulate(wayObject);
    // Tells whether the border has at least three entries, not whether the triangulation
    // succeeded.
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
            // A polygon is entered under each polygon that contains it. An island within a hole is
            // thus also listed for the outer area, whose triangulation makes it walkable again;
            // the hole's own list is passed over below.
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
            // Ends the whole triangulation: triangles of areas done before stay, and areas after
            // this one get none.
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

// Compares object identity, not positions, so two way points at one place stay distinct. Gives -1
// for an unset reference or a point of another system.
int32_t TGWaySystem::IndexOf(const TQelObjRef& point) const {
    if (!point.IsSet()) return -1;
    for (size_t i = 0; i < points.size(); ++i)
        if (points[i].Get() == point.Get()) return static_cast<int32_t>(i);
    return -1;
}

int32_t TGWaySystem::NearestIndex(const wxPoint& point) const {
    int32_t nearest = -1;
    int64_t best = 0;
    for (size_t i = 0; i < positions.size(); ++i) {
        // An equal distance does not replace the earlier find, so the lowest index wins a tie.
        // Without points the result is -1.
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
    return CrossesBorder(a, b);
}

bool TGWaySystem::CrossesBorder(const wxPoint& a, const wxPoint& b) const {
    const int32_t left = std::min(a.x, b.x), right = std::max(a.x, b.x);
    const int32_t top = std::min(a.y, b.y), bottom = std::max(a.y, b.y);
    for (size_t i = 0; i < polygons.size(); ++i) {
        const TRect& r = polygonBounds[i];
        // The bounds include their last pixel: x = 10 with width 5 covers 10 to 14. Polygons
        // wholly to one side are passed over without looking at their edges.
        if (r.x > right || r.y > bottom || r.x + r.width - 1 < left || r.y + r.height - 1 < top) continue;
        const TPointList& polygon = polygons[i];
        // j trails k and starts at the last point, so the closing edge is tested too. An empty
        // polygon does not enter the loop.
        for (size_t k = 0, j = polygon.size() - 1; k < polygon.size(); j = k++) {
            const wxPoint& c = polygon[k];
            const wxPoint& d = polygon[j];
            // Segments whose bounds miss each other cannot meet.
            if (std::max(c.x, d.x) < left || std::min(c.x, d.x) > right || std::max(c.y, d.y) < top ||
                std::min(c.y, d.y) > bottom)
                continue;
            if (SegmentsIntersect(a, b, c, d)) return true;
        }
    }
    return false;
}

bool TGWaySystem::ArePointsConnected(const TQelObjRef& from, const TQelObjRef& to) const {
    // Equal references count as connected even when they are not among this system's points.
    if (from == to) return true;
    return Connected(IndexOf(from), IndexOf(to));
}

bool TGWaySystem::Connected(int32_t from, int32_t to) const {
    if (from == to) return true;
    if (from < 0 || to < 0) return false;
    // Breadth-first search along the stored direction of the relations. The list serves both as
    // queue and as result, and listed keeps cycles from running forever.
    std::vector<bool> listed(points.size(), false);
    std::vector<int32_t> list;
    const auto append = [&](int32_t point) {
        for (int32_t k = firstRelation[point]; k < firstRelation[point + 1]; ++k) {
            const int32_t related = relations[k].point;
            if (listed[related]) continue;
            listed[related] = true;
            list.push_back(related);
        }
    };
    append(from);
    // Goes by index because append may reallocate the list while it is being walked.
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i] == to) return true;
        append(list[i]);
    }
    return false;
}

namespace {

constexpr uint64_t kOrderMask = 0x7fffffff;

// Recovers the opening order from a key: the sixth node opened has order 5 and stores the mask
// minus 5.
int32_t OrderOf(uint64_t key) { return static_cast<int32_t>(kOrderMask - (key & kOrderMask)); }

// Moves key up from slot to its place in the min-heap, keeping each key's slot.
void SiftUp(std::vector<uint64_t>& heap, std::vector<int32_t>& slots, size_t slot, uint64_t key) {
    // Larger parents move down into the gap and the key is written once at the end. The slots are
    // indexed by opening order, not by way point.
    while (slot > 0) {
        const size_t parent = (slot - 1) / 2;
        if (heap[parent] < key) break;
        heap[slot] = heap[parent];
        slots[OrderOf(heap[slot])] = static_cast<int32_t>(slot);
        slot = parent;
    }
    heap[slot] = key;
    slots[OrderOf(key)] = static_cast<int32_t>(slot);
}

// Removes and returns the smallest key.
uint64_t PopSmallest(std::vector<uint64_t>& heap, std::vector<int32_t>& slots) {
    const uint64_t smallest = heap.front();
    // The last key fills the gap left at the top: the smaller child moves up until the key fits.
    // When one key was left, the heap is simply empty.
    const uint64_t last = heap.back();
    heap.pop_back();
    const size_t size = heap.size();
    if (size == 0) return smallest;
    size_t slot = 0;
    for (size_t child = 1; child < size; child = 2 * slot + 1) {
        if (child + 1 < size && heap[child + 1] < heap[child]) ++child;
        if (last < heap[child]) break;
        heap[slot] = heap[child];
        slots[OrderOf(heap[slot])] = static_cast<int32_t>(slot);
        slot = child;
    }
    heap[slot] = last;
    slots[OrderOf(last)] = static_cast<int32_t>(slot);
    return smallest;
}

} // namespace

// A* over the way points. Of two open nodes with the same g + h the one opened later goes
// first; a node whose g drops keeps its place in that order. A heap key is f in the high bits
// over INT32_MAX - opening order in the low 31, so the smallest key is the node to expand.
void TGWaySystem::SearchWayPoints(int32_t start, int32_t goal) {
    // The two extremes let a single comparison decide: any cost is below an unopened g, and none
    // is below a closed one.
    constexpr int32_t kUnopened = INT32_MAX, kClosed = INT32_MIN;
    const auto key = [](int64_t f, int32_t opened) {
        // With equal f, a later opening leaves smaller low bits: order 3 gives the mask minus 3
        // and is taken before order 0.
        return uint64_t(f) << 31 | (kOrderMask - uint64_t(opened));
    };
    // Nodes are not cleared for each search; one whose stamp is old counts as untouched. A real
    // reset happens when the number of points changes or before the stamp would overflow.
    if (searchNodes.size() != points.size() || searchStamp == INT32_MAX) {
        searchNodes.assign(points.size(), SearchNode());
        searchStamp = 0;
    }
    const int32_t stamp = ++searchStamp;
    SearchNode* const nodes = searchNodes.data();
    const auto node = [&](int32_t point) -> SearchNode& {
        SearchNode& n = nodes[point];
        if (n.stamp != stamp) {
            n.g = kUnopened;
            n.parent = -1;
            n.opened = -1;
            n.stamp = stamp;
        }
        return n;
    };
    openHeap.clear();
    openedPoints.clear();
    heapSlot.clear();
    SearchNode& first = node(start);
    first.g = 0;
    first.opened = 0;
    // The estimate depends only on point and goal, so it is kept across searches to the same goal;
    // node() leaves it alone on purpose of reuse.
    if (first.hGoal != goal) {
        first.h = TruncatedDistance(positions[start], positions[goal]);
        first.hGoal = goal;
    }
    openedPoints.push_back(start);
    heapSlot.push_back(0);
    openHeap.push_back(key(first.h, 0));
    const wxPoint& goalPosition = positions[goal];
    const Relation* const edges = relations.data();
    while (!openHeap.empty()) {
        const int32_t current = openedPoints[OrderOf(PopSmallest(openHeap, heapSlot))];
        SearchNode& currentNode = nodes[current];
        if (current == goal) {
            // The parents lead from the goal back to the start, whose parent is -1, hence the
            // reversal. If the heap runs empty first, the path stays as the caller cleared it,
            // which means unreachable.
            for (int32_t p = current; p >= 0; p = nodes[p].parent)
                path.push_back(positions[p]);
            std::reverse(path.begin(), path.end());
            return;
        }
        // Read before the node is marked closed, because the mark overwrites g.
        const int32_t g = currentNode.g;
        currentNode.g = kClosed;
        for (int32_t k = firstRelation[current], end = firstRelation[current + 1]; k < end; ++k) {
            const Relation& relation = edges[k];
            SearchNode& next = node(relation.point);
            const int32_t cost = g + relation.length;
            if (cost >= next.g) continue; // closed, or no shorter than its g
            size_t slot;
            if (next.opened < 0) {
                next.opened = static_cast<int32_t>(openedPoints.size());
                openedPoints.push_back(relation.point);
                if (next.hGoal != goal) {
                    next.h = TruncatedDistance(positions[relation.point], goalPosition);
                    next.hGoal = goal;
                }
                slot = openHeap.size();
                // Placeholders make room in both arrays; SiftUp writes the real key and slot.
                openHeap.push_back(0);
                heapSlot.push_back(0);
            } else {
                slot = size_t(heapSlot[next.opened]);
            }
            next.parent = current;
            next.g = cost;
            // A reopened cost is lower while estimate and opening order stay, so the key can only
            // shrink and moving up is enough.
            SiftUp(openHeap, heapSlot, slot, key(int64_t(cost) + next.h, next.opened));
        }
    }
}

// Sight depends only on a point's position, so the points are tried nearest first and the
// first one seen is the nearest seen. The nearest of all is mostly seen: it is tried before
// the others are ordered.
int32_t TGWaySystem::NearestVisibleIndex(const wxPoint& start) {
    const int32_t nearest = NearestIndex(start);
    // Also returns here with -1 when there are no way points.
    if (nearest < 0 || !CrossesBorder(start, positions[nearest])) return nearest;
    byDistance.clear();
    for (size_t i = 0; i < positions.size(); ++i)
        if (static_cast<int32_t>(i) != nearest)
            byDistance.push_back({SquaredDistance(positions[i], start), static_cast<int32_t>(i)});
    // With greater, the smallest pair is on top; equal distances go by lower index, as in
    // NearestIndex. A heap orders only as much as is taken out, which saves a full sort when an
    // early point is seen.
    std::make_heap(byDistance.begin(), byDistance.end(), std::greater<>());
    while (!byDistance.empty()) {
        std::pop_heap(byDistance.begin(), byDistance.end(), std::greater<>());
        const int32_t point = byDistance.back().second;
        byDistance.pop_back();
        if (!CrossesBorder(start, positions[point])) return point;
    }
    return -1;
}

// Scanning backwards, the first seen index gives its position's first index; an index between
// the two may still belong to a position first met later, so the scan goes on down to it.
size_t TGWaySystem::LastSeenPathIndex(const wxPoint& start) const {
    size_t skip = 0;
    // Needs a path that is not empty, as the size is unsigned. If the start sees only index 2 of
    // four distinct positions, the result is 2 and the caller drops the first two. With none seen
    // beyond the first, it is 0 and nothing is dropped.
    for (size_t j = path.size() - 1; j > skip; --j) {
        if (CrossesBorder(start, path[j])) continue;
        size_t first = 1;
        while (path[first] != path[j])
            ++first;
        skip = std::max(skip, first);
    }
    return skip;
}

bool TGWaySystem::FindPath(const TQelObjRef& goal, const wxPoint& start, const wxPoint& target) {
    path.clear();
    currentIndex = -1;
    goalPoint = goal;
    headingSet = false;
    headingForFinal = false;
    visibleFrom = start;
    searchedFromStart = true;
    const int32_t startPoint = NearestVisibleIndex(start);
    // No way point is in sight, or there is none: the walk goes straight to the target if the line
    // is free, otherwise along a path searched from the border itself.
    if (startPoint < 0) {
        if (LineOfSight(start.x, start.y, target.x, target.y, polygons))
            path.assign(1, target);
        else if (!SearchBorderPath(start.x, start.y, target.x, target.y, polygons, path))
            return false;
        currentIndex = 0;
        finalTarget = target;
        finalIsLastPathPoint = false;
        return true;
    }
    // The search itself tells whether the goal is reachable: it runs out of open nodes when not.
    const int32_t goalIndex = IndexOf(goal);
    // A goal outside this system leaves the path empty, and the call fails below.
    if (goalIndex >= 0) SearchWayPoints(startPoint, goalIndex);
    // Shortcut: the path starts again at its last point that the start sees (the first index
    // of each position counts). Path points are way points, so a seen one is a visible point.
    if (path.size() >= 2) path.erase(path.begin(), path.begin() + LastSeenPathIndex(start));
    // Standing on the first point already, the walk would begin with a leg of no length.
    if (!path.empty() && path.front() == start) path.erase(path.begin());
    currentIndex = 0;
    // A coordinate of -1 means that no target was given, so the walk ends at the last path point.
    if (target.x == -1 || target.y == -1) {
        finalIsLastPathPoint = true;
        if (!path.empty()) finalTarget = path.back();
        return !path.empty();
    }
    if (path.empty()) return false;
    finalTarget = path.back();
    finalIsLastPathPoint = true;
    // The first path point that sees the target ends the path: if index 2 of five does, three
    // points remain and the last leg goes to the target. If none does, the walk stops at the last
    // path point.
    for (size_t i = 0; i < path.size(); ++i) {
        if (CrossesBorder(path[i], target)) continue;
        path.resize(i + 1);
        finalTarget = target;
        finalIsLastPathPoint = false;
        break;
    }
    return true;
}

std::vector<TQelObjRef> TGWaySystem::GetVisiblePoints() const {
    std::vector<TQelObjRef> visible;
    // The start belongs to the last FindPath; after FindDirectStep it no longer applies and the
    // list is empty.
    if (!searchedFromStart) return visible;
    for (size_t i = 0; i < positions.size(); ++i)
        if (!CrossesBorder(visibleFrom, positions[i])) visible.push_back(points[i]);
    return visible;
}

bool TGWaySystem::ContainsExactly(const wxPoint& point) {
    for (TTriangle& triangle : triangles)
        if (TriangleContainsPoint(triangle, point, 0.0)) return true;
    return false;
}

bool TGWaySystem::FindDirectStep(const wxPoint& start, const wxPoint& target) {
    searchedFromStart = false;
    path.clear();
    currentIndex = -1;
    headingSet = false;
    headingForFinal = false;
    // A target inside the area is taken as it is, without testing whether the border lies between.
    if (ContainsExactly(target)) {
        path.assign(1, target);
        currentIndex = 0;
        finalTarget = target;
        return true;
    }
    bool startInside = false;
    for (TTriangle& triangle : triangles)
        if (TriangleContainsPoint(triangle, start, kSnapTolerance)) startInside = true;
    // The tolerance admits a start slightly off the area's edge; from further out no direct step
    // is offered.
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
            // Solves for the share s of the edge at which the distance from the start equals the
            // radius. For the edge (0,0)-(10,0), start (5,-3) and radius 5, the coefficients are
            // 100, -100 and 9, so s is 0.1 and 0.9.
            const float qa = ex * ex + ey * ey;
            if (qa == 0.0f) continue;
            const float qb = 2.0f * (fx * ex + fy * ey);
            const float qc = fx * fx + fy * fy - radius * radius;
            const float discriminant = qb * qb - 4.0f * qa * qc;
            if (discriminant < 0.0f) continue;
            const float root = std::sqrt(discriminant);
            float roots[2] = {(-qb - root) / (2.0f * qa), (-qb + root) / (2.0f * qa)};
            const float length = std::sqrt(qa);
            // Two pixels long, so that one candidate of each pair lands off the edge on either
            // side. In the example above these are (1,2) and (1,-2), (9,2) and (9,-2).
            const float nx = -ey / length * 2.0f, ny = ex / length * 2.0f; // normal of start - end
            for (float s : roots) {
                if (s < 0.0f || s > 1.0f) continue;
                const float px = a.x + ex * s, py = a.y + ey * s;
                directCandidates.push_back({px + nx, py + ny});
                directCandidates.push_back({px - nx, py - ny});
            }
        }
    }
    // Both angles are taken from the point towards the start, so the reversal cancels out in their
    // difference.
    const int32_t targetAngle = WholeDegrees(double(start.y) - target.y, double(start.x) - target.x);
    std::vector<std::pair<int32_t, TFloatPoint>> ordered;
    for (const TFloatPoint& c : directCandidates)
        ordered.push_back({AngleDifference(targetAngle, WholeDegrees(start.y - c.y, start.x - c.x)), c});
    // Stable, so candidates with equal deviation keep the order of the border edges.
    std::stable_sort(ordered.begin(), ordered.end(), [](const auto& l, const auto& r) { return l.first < r.first; });
    for (const auto& [difference, c] : ordered) {
        // The candidates are sorted by deviation, so all that follow are too far off as well.
        if (difference > kMaxCandidateAngle) return false;
        bool blocked = false;
        for (const TPointList& polygon : polygons)
            for (size_t i = 0, j = polygon.size() - 1; i < polygon.size() && !blocked; j = i++)
                blocked = SegmentHitsEdge(float(start.x), float(start.y), c.x, c.y, polygon[j], polygon[i]);
        // The truncated point is the one tested and returned, since truncation may move a
        // candidate out of the area.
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
    // Makes StepAlongPath go straight to the final target and ignore the emptied path and its
    // index.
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
        // Considers only triangles that hold the point within the tolerance but not exactly; the
        // nearest of their closest points wins.
        if (!TriangleContainsPoint(triangle, point, kSnapTolerance) || TriangleContainsPoint(triangle, point, 0.0))
            continue;
        const TFloatPoint c = ClosestPointOnTriangle(triangle, point);
        const float distance = (c.x - point.x) * (c.x - point.x) + (c.y - point.y) * (c.y - point.y);
        if (distance >= best) continue;
        best = distance;
        closest = c;
    }
    // Without any such triangle best keeps its large start value, so the point comes back
    // unchanged here too.
    if (best >= kSnapReach) return point;
    return wxPoint(static_cast<int32_t>(closest.x), static_cast<int32_t>(closest.y));
}

int32_t TGWaySystem::GetHeading(const wxPoint& position) const {
    // Off the path, as after SetDirectTarget, the heading is towards the final target.
    const bool onPath = currentIndex >= 0 && currentIndex < static_cast<int32_t>(path.size());
    const wxPoint& to = onPath ? path[currentIndex] : finalTarget;
    return DirectionFromVector(float(to.x - position.x), float(to.y - position.y));
}

// Moves one step and returns true only on arrival at the end. False means either still under way
// or that there is nothing to follow.
bool TGWaySystem::StepAlongPath(float& x, float& y, int32_t& heading, float step) {
    const int32_t size = static_cast<int32_t>(path.size());
    if (!headingForFinal && (currentIndex < 0 || currentIndex >= size)) return false;
    wxPoint target = headingForFinal ? finalTarget : path[currentIndex];
    bool advanced = false;
    // The previous call stopped on this path point without moving the index, so the next point is
    // taken up here.
    if (!headingForFinal && wxPoint(int32_t(x), int32_t(y)) == target && currentIndex + 1 < size) {
        target = path[++currentIndex];
        advanced = true;
    }
    const float vx = target.x - x, vy = target.y - y;
    // The heading is set once for each leg, so rounding along the way does not make it waver.
    if (advanced || !headingSet) heading = DirectionFromVector(vx, vy);
    const float length = std::sqrt(vx * vx + vy * vy);
    // A target already reached has no direction, and dividing by its length must be avoided.
    if (length > 0.0f) {
        // Scales the direction to the step: from (0,0) towards (30,40) with step 5 the length is
        // 50 and the new position (3,4).
        const float nx = x + vx / length * step, ny = y + vy / length * step;
        // Reaching the target on either axis is enough. The position is then set exactly on it, so
        // an overshoot is not carried into the next leg.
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
    // At the end of the path the walk is over if that was the last point or the position is the
    // final target. Otherwise one more leg starts, with a new heading.
    if (finalIsLastPathPoint || wxPoint(int32_t(x), int32_t(y)) == finalTarget) return true;
    headingForFinal = true;
    headingSet = false;
    return false;
}
