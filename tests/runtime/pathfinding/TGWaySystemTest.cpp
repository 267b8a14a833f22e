/*
 * Checks a way system from its border and way points to the walk along a found path. Borders are
 * loaded into triangles, a search leaves its path, seen points and final target in the system, and
 * Walk then steps through that state, so a search has to come before each walk. Small hand-made
 * layouts pin down exact paths, ties and messages. Random layouts follow, where a plain A* written
 * here, the oracle, runs on the same system and has to agree with the real search on the result,
 * the path and the seen points.
 */
#include <algorithm>
#include <cmath>
#include <random>

#include <gtest/gtest.h>

#include "tests/platform/LogRecorder.h"
#include "tests/runtime/pathfinding/WaySystemFixture.h"

namespace {

// The square has an area of 160000 and the hole in its middle 10000. The hole blocks straight
// lines between opposite sides but leaves a band 150 wide all round for way points.
const std::vector<wxPoint> kSquare = {{0, 0}, {400, 0}, {400, 400}, {0, 400}};
const std::vector<wxPoint> kHole = {{150, 150}, {250, 150}, {250, 250}, {150, 250}};
// An L-shaped corridor: along y 0..100, then up x 200..300.
const std::vector<wxPoint> kCorridor = {{0, 0}, {300, 0}, {300, 300}, {200, 300}, {200, 100}, {0, 100}};

double TotalArea(const TGWaySystem& system) {
    double sum = 0;
    // Each triangle is copied because the containment test writes the area into it, while the
    // system is const. The point asked about does not matter. The absolute value makes the sum
    // independent of the corners' turning direction.
    for (TTriangle t : system.GetTriangles()) {
        TriangleContainsPoint(t, {0, 0}, 0); // caches the area
        sum += std::abs(t.area);
    }
    return sum;
}

// Steps until the walk ends; the visited targets in order.
std::vector<wxPoint> Walk(TGWaySystem& system, wxPoint from, float step, std::vector<int32_t>* headings = nullptr) {
    // The position is kept in floats from step to step, so that fractions of slanted steps are not
    // lost; it is cut to whole pixels only for the result.
    float x = float(from.x), y = float(from.y);
    std::vector<wxPoint> stops;
    for (int i = 0; i < 10000; ++i) {
        // The heading is reset before each step, so the list receives an entry only for steps that
        // set one, which the tests use to count the turns.
        int32_t heading = -1;
        const bool arrived = system.StepAlongPath(x, y, heading, step);
        if (heading != -1 && headings) headings->push_back(heading);
        const wxPoint at{int32_t(x), int32_t(y)};
        // Arrival means the end of the whole path, not of one leg, so the returned list holds a
        // single stop. Points passed on the way do not appear in it.
        if (arrived) {
            stops.push_back(at);
            return stops;
        }
    }
    // Ten thousand steps are far more than these layouts need. A walk that circles or stands still
    // therefore fails the test instead of hanging it.
    ADD_FAILURE() << "walk never ended";
    return stops;
}

// An outer ring round the origin and up to three holes, which may overlap others: then the
// load logs and goes on.
template <class Uniform> std::vector<std::vector<wxPoint>> RandomRings(Uniform& uniform) {
    std::vector<std::vector<wxPoint>> rings;
    // The limit is drawn anew before each pass. Ring 0, the outer one, always comes about since
    // the limit is at least 1, and a fifth ring never does since it is at most 4.
    for (int ring = 0; ring < uniform(1, 4); ++ring) {
        const int corners = uniform(3, ring == 0 ? 30 : 8);
        const int cx = ring == 0 ? 0 : uniform(-150, 150), cy = ring == 0 ? 0 : uniform(-150, 150);
        const int rmin = ring == 0 ? 100 : 5, rmax = ring == 0 ? 400 : 60;
        std::vector<wxPoint> points;
        for (int i = 0; i < corners; ++i) {
            // Each corner stays within the first nine tenths of its own sector, so the corners
            // keep their order round the centre. With four corners, corner 1 falls between 90 and
            // 171 degrees.
            const double angle = 2 * 3.141592653589793 * (i + uniform(0, 90) / 100.0) / corners;
            const int r = uniform(rmin, rmax);
            points.push_back({cx + int(r * std::cos(angle)), cy + int(r * std::sin(angle))});
        }
        rings.push_back(points);
    }
    return rings;
}

// The way-point search as it was before the pruned sight checks and the packed heap: every
// point's sight from the start, the nearest seen point, A* with (f, opening order) entries
// and the shortcut over all seen points. The differential test holds the search to it.
struct OracleResult {
    bool found = false;
    TPointList path;
    wxPoint finalTarget;
    std::vector<TQelObjRef> visible;
};

// The distance is cut to whole pixels, so (0, 0) to (10, 10) costs 14. The search under test has
// to cut in the same way, or costs that tie here would differ there and lead to another path. The
// 64-bit differences keep the squares from overflowing.
int32_t OracleDistance(const wxPoint& a, const wxPoint& b) {
    const int64_t dx = int64_t(a.x) - b.x, dy = int64_t(a.y) - b.y;
    return static_cast<int32_t>(std::sqrt(static_cast<double>(dx * dx + dy * dy)));
}

// Used for picking the nearest point, where cut distances would be too coarse: squares of 101 and
// 120 both give a distance of 10 but still differ here.
int64_t OracleSquared(const wxPoint& a, const wxPoint& b) {
    const int64_t dx = int64_t(a.x) - b.x, dy = int64_t(a.y) - b.y;
    return dx * dx + dy * dy;
}

// Returns the positions from start to goal, both included, or an empty list when the goal cannot
// be reached. Both arguments are indexes into positions, and relations lists the neighbours of
// each index.
TPointList OracleSearch(const std::vector<wxPoint>& positions,
                        const std::vector<std::vector<int32_t>>& relations, int32_t start, int32_t goal) {
    struct Entry {
        int64_t f;
        int32_t opened;
        int32_t point;
        // The standard heap keeps its largest element on top, so the comparison is turned round
        // for f: the smallest f comes out first. Among equal f the point opened later wins; of two
        // entries with f = 222 opened as 1 and 2, the second is taken first.
        bool operator<(const Entry& other) const {
            return f != other.f ? f > other.f : opened < other.opened;
        }
    };
    struct Node {
        // An opened value of -1 marks a point not reached yet, and a parent of -1 marks the start,
        // where the walk back along the path stops.
        int32_t g = 0, h = 0, parent = -1, opened = -1;
        bool closed = false;
    };
    std::vector<Node> nodes(positions.size());
    std::vector<Entry> heap;
    int32_t openings = 0;
    nodes[start].opened = openings++;
    heap.push_back({0, 0, start});
    TPointList path;
    while (!heap.empty()) {
        std::pop_heap(heap.begin(), heap.end());
        const Entry entry = heap.back();
        heap.pop_back();
        const int32_t current = entry.point;
        Node& node = nodes[current];
        // A point whose cost was lowered has several entries in the heap. If it was entered with f
        // = 140 and later with 120, the entry of 120 closes it and the one of 140 is skipped here
        // when it comes up.
        if (node.closed || entry.f != int64_t(node.g) + node.h) continue;
        if (current == goal) {
            for (int32_t p = current; p >= 0; p = nodes[p].parent)
                path.push_back(positions[p]);
            std::reverse(path.begin(), path.end());
            return path;
        }
        node.closed = true;
        for (const int32_t related : relations[current]) {
            Node& next = nodes[related];
            // A closed point is not opened again, even for a lower cost. That can happen because
            // distances are cut: three steps of (1, 1) cost 3, while the estimate for the same (3,
            // 3) is 4. The compared search must agree on this too.
            if (next.closed) continue;
            const int32_t cost = node.g + OracleDistance(positions[current], positions[related]);
            if (next.opened >= 0) {
                // At equal cost the parent found first stays.
                if (cost >= next.g) continue;
            } else {
                // The opening number and the estimate are set once, when the point is first
                // reached. A later lowering of its cost keeps its place among entries of equal f.
                next.opened = openings++;
                next.h = OracleDistance(positions[related], positions[goal]);
            }
            next.parent = current;
            next.g = cost;
            heap.push_back({int64_t(cost) + next.h, next.opened, related});
            std::push_heap(heap.begin(), heap.end());
        }
    }
    return path;
}

// Builds the expected result in the order of the real search: seen points, nearest start, fallback
// without way points, A*, shortcut at the front, shortcut at the target. It asks the system only
// for sight and polygons, so a difference points to the search and not to the geometry.
OracleResult OracleFindPath(const TGWaySystem& system, const std::vector<TQelObjRef>& points,
                            const TQelObjRef& goal, const wxPoint& start, const wxPoint& target) {
    OracleResult result;
    std::vector<wxPoint> positions;
    std::vector<std::vector<int32_t>> relations(points.size());
    for (const TQelObjRef& point : points)
        positions.push_back(point.GetPoint(XmlId::PointPosition));
    for (size_t i = 0; i < points.size(); ++i) {
        std::vector<TQelObjRef> related;
        points[i].GetLinks(XmlId::PointRelations, 0, related);
        for (const TQelObjRef& other : related) {
            const auto found = std::find(points.begin(), points.end(), other);
            // Links become indexes in their stored order, because that order decides the opening
            // numbers and so the ties. A link to a point outside the list is dropped.
            if (found != points.end()) relations[i].push_back(int32_t(found - points.begin()));
        }
    }
    std::vector<int32_t> visible;
    int32_t startPoint = -1;
    for (size_t i = 0; i < positions.size(); ++i) {
        if (system.IsPathBlocked(start, positions[i])) continue;
        visible.push_back(int32_t(i));
        result.visible.push_back(points[i]);
        // The strict comparison lets the first point in the list win when two are equally near.
        if (startPoint < 0 ||
            OracleSquared(positions[i], start) < OracleSquared(positions[startPoint], start))
            startPoint = int32_t(i);
    }
    TPointList& path = result.path;
    // When no way point is seen the goal is not used at all. The path is the target itself if it
    // is in sight, and otherwise a way along the border corners.
    if (visible.empty()) {
        if (LineOfSight(start.x, start.y, target.x, target.y, system.GetPolygons()))
            path.assign(1, target);
        else if (!SearchBorderPath(start.x, start.y, target.x, target.y, system.GetPolygons(), path))
            return result;
        result.found = true;
        result.finalTarget = target;
        return result;
    }
    // A goal that is not in the list leaves the path empty, which ends below as not found.
    const auto goalAt = std::find(points.begin(), points.end(), goal);
    if (goalAt != points.end())
        path = OracleSearch(positions, relations, startPoint, int32_t(goalAt - points.begin()));
    // Drops the front of the path up to the furthest point that the start can see. With the path
    // (50, 50), (250, 50), (250, 250) and the first two seen, skip becomes 1 and the walk heads
    // straight for (250, 50). Points are matched by position, so one sharing its place with a path
    // point counts as well.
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
    // A walker already standing on the first point has no step to make there. If it was the only
    // point, the path becomes empty and the search counts as not found.
    if (!path.empty() && path.front() == start) path.erase(path.begin());
    // A -1 in either coordinate means that there is no target, and the walk ends at the last way
    // point.
    if (target.x == -1 || target.y == -1) {
        result.found = !path.empty();
        if (result.found) result.finalTarget = path.back();
        return result;
    }
    if (path.empty()) return result;
    result.found = true;
    result.finalTarget = path.back();
    // The first path point that sees the target ends the path, and the walk goes on from there to
    // the target. If none sees it, the loop changes nothing and the last way point stays the final
    // target.
    for (size_t i = 0; i < path.size(); ++i) {
        if (system.IsPathBlocked(path[i], target)) continue;
        path.resize(i + 1);
        result.finalTarget = target;
        break;
    }
    return result;
}

} // namespace

TEST(TGWaySystemTest, LoadFindsHolesAndIgnoresShortPolygons) {
    WaySystemFixture fixture;
    // The last ring has only two corners. It is counted among the polygons but adds no area and
    // does not make the load fail.
    fixture.SetBorder({kSquare, kHole, {{500, 500}, {510, 500}}});
    TGWaySystem system;
    EXPECT_TRUE(system.Load(fixture.way));
    EXPECT_EQ(system.GetPolygons().size(), 3u);
    EXPECT_DOUBLE_EQ(TotalArea(system), 400.0 * 400 - 100 * 100);
    EXPECT_EQ(system.SnapIntoArea({200, 200}), wxPoint(200, 200)); // inside the hole: far from any triangle
    // Loading an empty border fails and also clears the triangles of the earlier load.
    fixture.SetBorder({});
    EXPECT_FALSE(system.Load(fixture.way));
    EXPECT_TRUE(system.GetTriangles().empty());
}

TEST(TGWaySystemTest, IrregularBorderIsLoggedAndEarlierAreasStay) {
    WaySystemFixture fixture;
    // The middle ring is a bow tie whose two diagonals cross at (1050, 50). The rings before and
    // after it are regular, which shows where triangulation stops.
    fixture.SetBorder({kSquare, {{1000, 0}, {1100, 100}, {1100, 0}, {1000, 100}}, {{2000, 0}, {2100, 0}, {2000, 100}}});
    LogRecorder log;
    TGWaySystem system;
    system.Load(fixture.way);
    const std::vector<std::string> lines = log.Lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "waysystem " + std::to_string(fixture.way.GetId().id) +
                            " floor on scene hall is not regular and cannot be triangulated: edges (1000, 0)-(1100, 100) "
                            "and (1100, 0)-(1000, 100) intersect");
    // The square came first and stays; the triangle after the failure is not triangulated.
    EXPECT_DOUBLE_EQ(TotalArea(system), 400.0 * 400);
}

TEST(TGWaySystemTest, NearestPointAndConnections) {
    WaySystemFixture fixture;
    const TQelObjRef a = fixture.AddPoint({10, 10}), b = fixture.AddPoint({20, 10}), c = fixture.AddPoint({0, 10});
    const TQelObjRef lone = fixture.AddPoint({500, 500});
    fixture.Relate(a, b);
    fixture.Relate(b, c);
    TGWaySystem system = fixture.Loaded();
    EXPECT_EQ(system.GetNearestPoint({15, 10}), a); // a tie goes to the first in list order
    EXPECT_EQ(system.GetNearestPoint({19, 10}), b);
    // The points a and c have no relation of their own; the connection runs through b. A point
    // also counts as connected to itself without any relation.
    EXPECT_TRUE(system.ArePointsConnected(a, c));
    EXPECT_TRUE(system.ArePointsConnected(lone, lone));
    EXPECT_FALSE(system.ArePointsConnected(a, lone));
    EXPECT_FALSE(TGWaySystem().GetNearestPoint({0, 0}).IsSet());
}

TEST(TGWaySystemTest, RelationsToPointsOutsideTheListAreRefusedWithAMessage) {
    WaySystemFixture fixture;
    const TQelObjRef a = fixture.AddPoint({10, 10}), b = fixture.AddPoint({20, 10});
    // A point of another way system of the scene.
    const TQelObjRef other =
        fixture.game.CreateObject(TableId::WaySystems, fixture.scene, XmlId::SceneWaySystems, false);
    const TQelObjRef stray = fixture.game.CreateObject(TableId::Points, other, XmlId::WaySystemPoints, false);
    // The stray point lies exactly where the nearest point is asked for at the end. The answer a
    // shows that it never entered the list.
    stray.SetPoint(XmlId::PointPosition, {15, 10}, 2);
    fixture.Relate(a, stray);
    fixture.Relate(stray, b);
    LogRecorder log;
    TGWaySystem system = fixture.Loaded();
    const std::vector<std::string> lines = log.Lines();
    // There is one message for each listed point that relates to the stray one. The refused
    // relations also must not join a and b through it.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "waysystem " + std::to_string(fixture.way.GetId().id) +
                            " floor on scene hall: way point " + std::to_string(a.GetId().id) +
                            " relates to way point " + std::to_string(stray.GetId().id) +
                            ", which is not one of its points; the relation is ignored");
    EXPECT_FALSE(system.ArePointsConnected(a, b));
    EXPECT_EQ(system.GetNearestPoint({15, 10}), a);
}

TEST(TGWaySystemTest, CorridorPathIsShortenedAtBothEnds) {
    WaySystemFixture fixture;
    fixture.SetBorder({kCorridor});
    const TQelObjRef p1 = fixture.AddPoint({50, 50}), p2 = fixture.AddPoint({250, 50}), p3 = fixture.AddPoint({250, 250});
    fixture.Relate(p1, p2);
    fixture.Relate(p2, p3);
    TGWaySystem system = fixture.Loaded();
    const wxPoint start(20, 50), target(250, 280);
    ASSERT_TRUE(system.FindPath(system.GetNearestPoint(target), start, target));
    // The corner of the L at (200, 100) hides p3 from the start, so just the first two points are
    // seen.
    EXPECT_EQ(system.GetVisiblePoints(), (std::vector<TQelObjRef>{p1, p2}));
    // p1 is skipped because p2 is seen from the start; p2 already sees the target.
    EXPECT_EQ(system.GetPath(), (TPointList{{250, 50}}));
    EXPECT_EQ(system.GetFinalTarget(), target);
    EXPECT_EQ(system.GetHeading(start), 0);
    std::vector<int32_t> headings;
    // Each leg is 230 long, which 7 does not divide. The walk has to land exactly on the corner
    // and on the target instead of stepping past them.
    EXPECT_EQ(Walk(system, start, 7.0f, &headings), (std::vector<wxPoint>{target}));
    // Heading 0 points towards larger x and 270 towards larger y. One entry for each leg shows
    // that the heading is reported at the turn and not at each step.
    EXPECT_EQ(headings, (std::vector<int32_t>{0, 270}));
}

TEST(TGWaySystemTest, PathGoesRoundAHole) {
    WaySystemFixture fixture;
    fixture.SetBorder({kSquare, kHole});
    const TQelObjRef a = fixture.AddPoint({100, 100}), b = fixture.AddPoint({300, 100});
    const TQelObjRef c = fixture.AddPoint({300, 300}), d = fixture.AddPoint({100, 300});
    fixture.Relate(a, b);
    fixture.Relate(b, c);
    fixture.Relate(c, d);
    fixture.Relate(d, a);
    TGWaySystem system = fixture.Loaded();
    const wxPoint start(100, 200), target(300, 200);
    EXPECT_TRUE(system.IsPathBlocked(start, target));
    ASSERT_TRUE(system.FindPath(system.GetNearestPoint(target), start, target));
    // The points b and c are both 100 away from the target, so b wins by its place in the list. In
    // the same way a wins over d as the nearest to the start.
    EXPECT_EQ(system.GetGoalPoint(), b);
    EXPECT_EQ(system.GetPath(), (TPointList{{100, 100}, {300, 100}}));
    EXPECT_EQ(Walk(system, start, 3.0f), (std::vector<wxPoint>{target}));
}

// A search keeps each point's distance to its goal for the next search to the same goal; a
// load with a point moved must not steer the next search by the old distance (which here
// would make the route by b look shorter than the one by d).
TEST(TGWaySystemTest, ReloadedPointsAreSearchedAtTheirNewPlaces) {
    WaySystemFixture fixture;
    fixture.SetBorder({kSquare, kHole});
    const TQelObjRef a = fixture.AddPoint({100, 100}), b = fixture.AddPoint({300, 100});
    // At first the route by b costs 200 + 200 = 400 and the one by d 290 + 219 = 509.
    const TQelObjRef c = fixture.AddPoint({300, 300}), d = fixture.AddPoint({100, 390});
    fixture.Relate(a, b);
    fixture.Relate(b, c);
    fixture.Relate(c, d);
    fixture.Relate(d, a);
    TGWaySystem system = fixture.Loaded();
    const wxPoint start(100, 100), noTarget(-1, -1);
    ASSERT_TRUE(system.FindPath(c, start, noTarget));
    EXPECT_EQ(system.GetPath(), (TPointList{{300, 100}, {300, 300}}));
    // At its new place d costs 200 + 180 = 380 and wins. With the old distance of 219 its f would
    // be 419, and the route by b at 400 would be finished first.
    d.SetPoint(XmlId::PointPosition, {120, 300}, 2);
    system.Load(fixture.way);
    ASSERT_TRUE(system.FindPath(c, start, noTarget));
    EXPECT_EQ(system.GetPath(), (TPointList{{120, 300}, {300, 300}}));
}

TEST(TGWaySystemTest, TargetsWithoutAFullPath) {
    WaySystemFixture fixture;
    fixture.SetBorder({kSquare, kHole});
    const TQelObjRef a = fixture.AddPoint({100, 100}), b = fixture.AddPoint({300, 100});
    const TQelObjRef far = fixture.AddPoint({300, 300});
    fixture.Relate(a, b);
    TGWaySystem system = fixture.Loaded();
    // A goal in another part of the graph: no path.
    EXPECT_FALSE(system.FindPath(far, {100, 200}, {300, 300}));
    // A failed search leaves an empty path and not that of an earlier one.
    EXPECT_TRUE(system.GetPath().empty());
    // Target (-1, -1): the walk ends at the goal way point.
    ASSERT_TRUE(system.FindPath(b, {100, 200}, {-1, -1}));
    EXPECT_EQ(system.GetPath(), (TPointList{{100, 100}, {300, 100}}));
    EXPECT_EQ(Walk(system, {100, 200}, 5.0f), (std::vector<wxPoint>{{300, 100}}));
    // Starting on a way point drops that point.
    ASSERT_TRUE(system.FindPath(b, {100, 100}, {-1, 5}));
    EXPECT_EQ(system.GetPath(), (TPointList{{300, 100}}));
    // A target behind the hole that no path point sees: the walk stops at the last one.
    ASSERT_TRUE(system.FindPath(a, {100, 200}, {200, 260}));
    EXPECT_EQ(system.GetPath(), (TPointList{{100, 100}}));
    EXPECT_EQ(system.GetFinalTarget(), wxPoint(100, 100));
}

TEST(TGWaySystemTest, NoWayPointInSightFallsBackToTheBorder) {
    WaySystemFixture fixture;
    fixture.SetBorder({kSquare, kHole, {{500, 0}, {600, 0}, {600, 100}, {500, 100}}});
    fixture.AddPoint({550, 50}); // in another area: never seen
    TGWaySystem system = fixture.Loaded();
    // The line at y = 120 passes above the hole, so the target alone makes up the path.
    ASSERT_TRUE(system.FindPath(system.GetNearestPoint({300, 120}), {100, 120}, {300, 120}));
    EXPECT_EQ(system.GetPath(), (TPointList{{300, 120}}));
    ASSERT_TRUE(system.FindPath(system.GetNearestPoint({300, 200}), {100, 200}, {300, 200}));
    // Here the hole is in the way and the path holds its two upper corners. The target is not in
    // the list; the walk reaches it as the final target after the last corner.
    EXPECT_EQ(system.GetPath(), (TPointList{{150, 150}, {250, 150}}));
    EXPECT_EQ(Walk(system, {100, 200}, 4.0f), (std::vector<wxPoint>{{300, 200}}));
    EXPECT_FALSE(system.FindPath(system.GetNearestPoint({200, 200}), {100, 200}, {200, 200}));
}

// Of two open nodes with the same g + h the later one goes first.
TEST(TGWaySystemTest, EqualCostsExpandTheLaterNode) {
    WaySystemFixture fixture;
    // A wall right of s hides every other point from the start.
    fixture.SetBorder({kSquare, {{120, 60}, {140, 60}, {140, 140}, {120, 140}}});
    const TQelObjRef s = fixture.AddPoint({100, 100}), a = fixture.AddPoint({200, 50});
    const TQelObjRef b = fixture.AddPoint({200, 150}), g = fixture.AddPoint({300, 100});
    // The links run one way, and a comes before b, so a is opened first. Both have f = 111 + 111 =
    // 222, and b, opened later, is expanded first. The goal then enters with 222 too and, being
    // the newest, is taken before a.
    s.AddLink(XmlId::PointRelations, a, false);
    s.AddLink(XmlId::PointRelations, b, false);
    a.AddLink(XmlId::PointRelations, g, false);
    b.AddLink(XmlId::PointRelations, g, false);
    TGWaySystem system = fixture.Loaded();
    ASSERT_TRUE(system.FindPath(g, {20, 100}, {-1, -1}));
    EXPECT_EQ(system.GetPath(), (TPointList{{100, 100}, {200, 150}, {300, 100}}));
}

TEST(TGWaySystemTest, DirectStepsStayInTheArea) {
    WaySystemFixture fixture;
    fixture.SetBorder({{{0, 0}, {200, 0}, {200, 200}, {0, 200}}});
    TGWaySystem system = fixture.Loaded();
    ASSERT_TRUE(system.FindDirectStep({100, 100}, {150, 120}));
    EXPECT_EQ(system.GetPath(), (TPointList{{150, 120}}));
    // Below the area: the candidate nearest in angle, two pixels inside the bottom edge.
    ASSERT_TRUE(system.FindDirectStep({100, 100}, {100, 220}));
    const wxPoint step = system.GetFinalTarget();
    EXPECT_EQ(step.y, 198);
    // Two candidates lie almost equally far to the left and right of the start, at 67 and 66
    // pixels, so either one is accepted.
    EXPECT_TRUE(step.x == 33 || step.x == 166) << step.x;
    EXPECT_FALSE(system.GetDirectCandidates().empty());
    // Every candidate lies more than 80 degrees off.
    EXPECT_FALSE(system.FindDirectStep({100, 100}, {100, 1000}));
    // A start outside the area finds nothing.
    EXPECT_FALSE(system.FindDirectStep({300, 300}, {400, 400}));
}

TEST(TGWaySystemTest, SnapReachesTenPixels) {
    WaySystemFixture fixture;
    fixture.SetBorder({{{0, 0}, {1000, 0}, {1000, 1000}, {0, 1000}}});
    TGWaySystem system = fixture.Loaded();
    EXPECT_EQ(system.SnapIntoArea({500, 500}), wxPoint(500, 500));
    // The reach ends just below ten: a point 9 outside the edge is moved onto it, and one 10
    // outside comes back unchanged.
    EXPECT_EQ(system.SnapIntoArea({500, 1009}), wxPoint(500, 1000));
    EXPECT_EQ(system.SnapIntoArea({500, 1010}), wxPoint(500, 1010));
    EXPECT_EQ(system.SnapIntoArea({-5, 300}), wxPoint(0, 300));
}

TEST(TGWaySystemTest, DirectTargetWalksStraight) {
    TGWaySystem system;
    system.SetDirectTarget({10, 0});
    std::vector<int32_t> headings;
    // After three steps of 3 one pixel is left. The last step is shortened to end exactly on the
    // target, and the system needs no border for this.
    EXPECT_EQ(Walk(system, {0, 0}, 3.0f, &headings), (std::vector<wxPoint>{{10, 0}}));
    EXPECT_EQ(headings, (std::vector<int32_t>{0}));
    float x = 0, y = 0;
    int32_t heading = -1;
    EXPECT_FALSE(TGWaySystem().StepAlongPath(x, y, heading, 5.0f)); // no path: nothing moves
    EXPECT_EQ(x, 0.0f);
}

// Random borders with holes and random way graphs: every search returns, paths stay finite,
// snapping moves a point by at most ten pixels.
TEST(TGWaySystemTest, FuzzSearchesOnRandomBorders) {
    // The fixed seed repeats the same cases from run to run. How the distribution maps the
    // engine's numbers is up to the standard library, so another library may give other cases.
    std::mt19937 random(24);
    const auto uniform = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
    for (int round = 0; round < 60; ++round) {
        WaySystemFixture fixture;
        fixture.SetBorder(RandomRings(uniform));
        std::vector<TQelObjRef> points;
        for (int i = 0; i < uniform(0, 12); ++i) points.push_back(fixture.AddPoint({uniform(-400, 400), uniform(-400, 400)}));
        // Each point is linked to one earlier point in three cases out of four, so the graph falls
        // into separate trees and some goals cannot be reached.
        for (size_t i = 1; i < points.size(); ++i)
            if (uniform(0, 3) > 0) fixture.Relate(points[i], points[uniform(0, int(i) - 1)]);
        LogRecorder quiet(LOG_ERROR);
        TGWaySystem system = fixture.Loaded();
        for (int query = 0; query < 10; ++query) {
            const wxPoint start(uniform(-450, 450), uniform(-450, 450));
            const wxPoint target(uniform(-450, 450), uniform(-450, 450));
            // The result is not used; the call only has to return for points inside, outside and
            // on the border.
            LineOfSight(start.x, start.y, target.x, target.y, system.GetPolygons());
            const wxPoint snapped = system.SnapIntoArea(start);
            // A move of at most ten along each axis adds up to at most 20, so this is a loose
            // bound on the sum of both.
            EXPECT_LE(std::abs(snapped.x - start.x) + std::abs(snapped.y - start.y), 20);
            if (system.FindPath(system.GetNearestPoint(target), start, target)) Walk(system, start, 9.0f);
            if (system.FindDirectStep(start, target)) Walk(system, start, 9.0f);
        }
    }
}

// Random borders and way graphs with shared positions and walls between points: the search
// finds the same path, final target and seen points as the search it replaced, from searches
// run one after another on the same system (the node storage is reused).
TEST(TGWaySystemTest, SearchMatchesThePlainSearchOnRandomWaySystems) {
    std::mt19937 random(53);
    const auto uniform = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
    int paths = 0;
    for (int round = 0; round < 100; ++round) {
        WaySystemFixture fixture;
        fixture.SetBorder(RandomRings(uniform));
        std::vector<TQelObjRef> points;
        std::vector<wxPoint> positions;
        for (int i = 0, count = uniform(1, 60); i < count; ++i) {
            // Some points share a position with an earlier one.
            const bool shared = !positions.empty() && uniform(0, 9) == 0;
            // Shared positions test that equal distances and the shortcut's match by position come
            // out the same in both searches.
            positions.push_back(shared ? positions[uniform(0, int(positions.size()) - 1)]
                                       : wxPoint(uniform(-400, 400), uniform(-400, 400)));
            points.push_back(fixture.AddPoint(positions.back()));
        }
        for (size_t i = 0; i < points.size(); ++i)
            for (int link = uniform(0, 4); link > 0; --link) {
                const int other = uniform(0, int(points.size()) - 1);
                if (other == int(i)) continue;
                // About one link in five runs one way, so a route may exist in one direction and
                // not in the other.
                if (uniform(0, 4) == 0)
                    points[i].AddLink(XmlId::PointRelations, points[other], false); // one way
                else
                    fixture.Relate(points[i], points[other]);
            }
        LogRecorder quiet(LOG_ERROR);
        TGWaySystem system = fixture.Loaded();
        for (int query = 0; query < 30; ++query) {
            // Starts sometimes on a way point, targets sometimes (-1, -1).
            const wxPoint start = uniform(0, 5) == 0 ? positions[uniform(0, int(positions.size()) - 1)]
                                                     : wxPoint(uniform(-450, 450), uniform(-450, 450));
            const wxPoint target =
                uniform(0, 5) == 0 ? wxPoint(-1, -1) : wxPoint(uniform(-450, 450), uniform(-450, 450));
            const TQelObjRef goal = uniform(0, 3) == 0 ? points[uniform(0, int(points.size()) - 1)]
                                                       : system.GetNearestPoint(target);
            // The oracle runs first and makes only const calls on the system, so it leaves nothing
            // behind that could help or disturb the search that follows.
            const OracleResult expected = OracleFindPath(system, points, goal, start, target);
            const bool found = system.FindPath(goal, start, target);
            // A wrong result ends the test here, since the later queries would add only noise. A
            // differing path is reported and the queries go on.
            ASSERT_EQ(found, expected.found) << "round " << round << " query " << query;
            EXPECT_EQ(system.GetPath(), expected.path) << "round " << round << " query " << query;
            if (found) {
                EXPECT_EQ(system.GetFinalTarget(), expected.finalTarget)
                    << "round " << round << " query " << query;
            }
            EXPECT_EQ(system.GetVisiblePoints(), expected.visible) << "round " << round << " query " << query;
            paths += found && expected.path.size() > 1;
        }
    }
    // Without this bound the comparison could pass on cases where both searches merely find
    // nothing.
    EXPECT_GT(paths, 500); // the cases reach the search and the shortcut
}

// Grids of way points related to their eight neighbours, with random walls and some links
// dropped: many equal costs and many lowered ones, so the heap's order of equal keys and its
// keys lowered in place meet the plain search's order of (f, opening) entries.
TEST(TGWaySystemTest, SearchMatchesThePlainSearchOnGridsWithWalls) {
    std::mt19937 random(531);
    const auto uniform = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
    int longPaths = 0;
    for (int round = 0; round < 20; ++round) {
        const int columns = uniform(4, 24), rows = uniform(4, 18), spacing = uniform(10, 40);
        const int width = columns * spacing, height = rows * spacing;
        std::vector<std::vector<wxPoint>> rings = {{{0, 0}, {width, 0}, {width, height}, {0, height}}};
        for (int wall = uniform(1, 6); wall > 0; --wall) {
            // A wall is 4 wide and centred on the line between two columns. With a spacing of 10
            // the points stand at 5 and 15 and the wall covers 8 to 12, so it cuts links but never
            // touches a point. The added 1 keeps its top inside the border.
            const int x = uniform(1, columns - 1) * spacing - 2, top = uniform(0, height / 2) + 1;
            const int bottom = std::min(height - 1, top + uniform(spacing, height));
            const std::vector<wxPoint> box = {{x, top}, {x + 4, top}, {x + 4, bottom}, {x, bottom}};
            // Columns are at least 10 apart, so a difference below 8 means the same line. Such a
            // second wall could overlap the first and stop the triangulation, so it is left out.
            const bool crossing = std::any_of(rings.begin() + 1, rings.end(), [&](const std::vector<wxPoint>& other) {
                return std::abs(other[0].x - x) < 8;
            });
            if (!crossing) rings.push_back(box);
        }
        WaySystemFixture fixture;
        fixture.SetBorder(rings);
        TPolygonList polygons(rings.begin(), rings.end());
        std::vector<TQelObjRef> points;
        std::vector<wxPoint> positions;
        for (int row = 0; row < rows; ++row)
            for (int column = 0; column < columns; ++column) {
                // Points are stored row by row, which the link loop relies on when it turns an
                // index back into a place: with 8 columns, index 30 is row 3, column 6.
                positions.push_back({spacing / 2 + column * spacing, spacing / 2 + row * spacing});
                points.push_back(fixture.AddPoint(positions.back()));
            }
        for (int from = 0; from < int(points.size()); ++from)
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    const int row = from / columns + dy, column = from % columns + dx;
                    if ((dx == 0 && dy == 0) || row < 0 || column < 0 || row >= rows || column >= columns) continue;
                    const int to = row * columns + column;
                    // The chance of 1 in 20 is drawn separately for each direction, so a dropped
                    // link often leaves its opposite in place. Links through a wall are left out
                    // in both directions.
                    if (uniform(0, 19) == 0 || SegmentCrossesPolygons(positions[from], positions[to], polygons)) continue;
                    points[from].AddLink(XmlId::PointRelations, points[to], false);
                }
        LogRecorder quiet(LOG_ERROR);
        TGWaySystem system = fixture.Loaded();
        for (int query = 0; query < 60; ++query) {
            const wxPoint start(uniform(1, width - 1), uniform(1, height - 1));
            const wxPoint target =
                uniform(0, 5) == 0 ? wxPoint(-1, -1) : wxPoint(uniform(1, width - 1), uniform(1, height - 1));
            const TQelObjRef goal = uniform(0, 3) == 0 ? points[uniform(0, int(points.size()) - 1)]
                                                       : system.GetNearestPoint(target);
            const OracleResult expected = OracleFindPath(system, points, goal, start, target);
            const bool found = system.FindPath(goal, start, target);
            ASSERT_EQ(found, expected.found) << "round " << round << " query " << query;
            EXPECT_EQ(system.GetPath(), expected.path) << "round " << round << " query " << query;
            if (found) {
                EXPECT_EQ(system.GetFinalTarget(), expected.finalTarget)
                    << "round " << round << " query " << query;
            }
            // The search runs from the start's nearest seen point to the goal whatever the
            // shortcuts leave of its path; a path going round a wall is longer than one point.
            longPaths += found && expected.path.size() > 2;
        }
    }
    // Makes sure that enough routes go round walls; with mostly direct paths the ties and lowered
    // costs would hardly be tested.
    EXPECT_GT(longPaths, 100);
}
