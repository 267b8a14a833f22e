// Path finding: FindPath over a way system of 1,000 points against a plain Dijkstra search on
// the same graph held in an adjacency list; the triangulation of a 2,000-corner border with
// 20 holes.
#include <benchmark/benchmark.h>

#include <cmath>
#include <queue>
#include <random>

#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/game/TQuelvarineGame.h"
#include "runtime/pathfinding/TConstrainedTriangulation.h"
#include "runtime/pathfinding/TGWaySystem.h"

namespace {

// Builds one synthetic hall in two forms, as game objects loaded into the way system and as a
// plain neighbour list, and times a corner-to-corner search on both. The Hall constructor makes
// the border, the optional walls, the points and the links in that order, because links are tested
// against the walls and the way system is loaded from the finished object. The two search cases
// take 0 or 1 for the walls and build their hall before the timed loop. The triangulation case
// shares none of this and generates its own outline and holes.
constexpr int kColumns = 40, kRows = 25, kSpacing = 50;

// A hall with walls across it, its way points on a grid related to the neighbours they see
// (eight directions). With `walls` the direct route is blocked and the search must go round.
struct Hall {
    TQuelvarineGame game;
    TQelObjRef way;
    std::vector<TQelObjRef> points;
    std::vector<std::vector<std::pair<int32_t, int32_t>>> adjacency; // (point, distance)
    TGWaySystem system;

    explicit Hall(bool walls) {
        way = game.CreateObject(TableId::WaySystems, TQelObjRef(), -1, false);
        TPointList border = {{0, 0}, {kColumns * kSpacing, 0}, {kColumns * kSpacing, kRows * kSpacing}, {0, kRows * kSpacing}};
        // Copied before a wall is added, so the first polygon stays the plain rectangle while
        // `border` grows below.
        TPolygonList polygons = {border};
        if (walls) {
            // Walls between columns, alternately open at the bottom and at the top.
            for (int w = 0; w < 4; ++w) {
                // A wall is 10 wide and stands between two columns of points: for w = 0 it spans x
                // 395 to 405, between the columns at x 375 and 425. It ends at y 1100, which
                // leaves the rows at y 1125, 1175 and 1225 as the way through.
                const int x = (w + 1) * 8 * kSpacing - 5;
                const int top = w % 2 == 0 ? 10 : kSpacing * 3, bottom = w % 2 == 0 ? kRows * kSpacing - kSpacing * 3 : kRows * kSpacing - 10;
                const TPointList wall = {{x, top}, {x + 10, top}, {x + 10, bottom}, {x, bottom}};
                polygons.push_back(wall);
                border.push_back({kDividingCoordinate, kDividingCoordinate});
                border.insert(border.end(), wall.begin(), wall.end());
            }
        }
        way.SetPointList(XmlId::WaySystemBorder, border, 2);
        std::vector<wxPoint> positions;
        for (int row = 0; row < kRows; ++row)
            for (int column = 0; column < kColumns; ++column) {
                const wxPoint at(kSpacing / 2 + column * kSpacing, kSpacing / 2 + row * kSpacing);
                TQelObjRef point = game.CreateObject(TableId::Points, way, XmlId::WaySystemPoints, false);
                point.SetPoint(XmlId::PointPosition, at, 2);
                points.push_back(point);
                positions.push_back(at);
            }
        adjacency.resize(points.size());
        for (int row = 0; row < kRows; ++row)
            for (int column = 0; column < kColumns; ++column)
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int r = row + dy, c = column + dx;
                        if ((dx == 0 && dy == 0) || r < 0 || c < 0 || r >= kRows || c >= kColumns) continue;
                        const int from = row * kColumns + column, to = r * kColumns + c;
                        // A pair skipped here is missing from the game links and from the
                        // adjacency list alike, which keeps both searches on the same graph.
                        if (SegmentCrossesPolygons(positions[from], positions[to], polygons)) continue;
                        points[from].AddLink(XmlId::PointRelations, points[to], false);
                        const double ex = positions[to].x - positions[from].x, ey = positions[to].y - positions[from].y;
                        // Truncated to whole units: 50 for a straight step, 70 for a diagonal one
                        // (70.71).
                        adjacency[from].push_back({to, int32_t(std::sqrt(ex * ex + ey * ey))});
                    }
        system.Load(way);
    }
};

// The baseline: Dijkstra with a binary heap from the first to the last point.
std::vector<int32_t> Dijkstra(const std::vector<std::vector<std::pair<int32_t, int32_t>>>& adjacency, int32_t from, int32_t to) {
    // INT32_MAX marks a point not reached yet. Nothing is added to it, since sums start from
    // points taken off the heap, which have a real distance.
    std::vector<int32_t> distance(adjacency.size(), INT32_MAX), parent(adjacency.size(), -1);
    using Entry = std::pair<int32_t, int32_t>;
    std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>> open;
    distance[from] = 0;
    open.push({0, from});
    while (!open.empty()) {
        const auto [d, node] = open.top();
        open.pop();
        // A point is pushed again when its distance shrinks, and the older entry stays in the
        // heap. Its larger distance gives it away here.
        if (d != distance[node]) continue;
        if (node == to) break;
        for (const auto& [next, length] : adjacency[node])
            if (d + length < distance[next]) {
                distance[next] = d + length;
                parent[next] = node;
                open.push({distance[next], next});
            }
    }
    std::vector<int32_t> path;
    // Follows the parents back to the start's -1, so the path runs from target to start. An
    // unreached target yields a path of just itself.
    for (int32_t n = to; n >= 0; n = parent[n]) path.push_back(n);
    return path;
}

const wxPoint kStart(10, 10);
const wxPoint kTarget(kColumns * kSpacing - 10, kRows * kSpacing - 10);

void FindPathBench(benchmark::State& state) {
    Hall hall(state.range(0) != 0);
    const TQelObjRef goal = hall.system.GetNearestPoint(kTarget);
    for (auto _ : state) {
        benchmark::DoNotOptimize(hall.system.FindPath(goal, kStart, kTarget));
        benchmark::DoNotOptimize(hall.system.GetPath().data());
    }
}
BENCHMARK(FindPathBench)->Arg(0)->Arg(1)->ArgName("walls");

void DijkstraBench(benchmark::State& state) {
    Hall hall(state.range(0) != 0);
    // Without walls the shortest route is 24 diagonal and 15 straight steps: 24 * 70 + 15 * 50 =
    // 2430.
    for (auto _ : state) benchmark::DoNotOptimize(Dijkstra(hall.adjacency, 0, int32_t(hall.points.size()) - 1));
}
BENCHMARK(DijkstraBench)->Arg(0)->Arg(1)->ArgName("walls");

void TriangulateBench(benchmark::State& state) {
    std::mt19937 random(24);
    std::uniform_real_distribution<double> jitter(0.0, 1.0);
    std::vector<wxPoint> outer;
    for (int i = 0; i < 2000; ++i) {
        // The jitter stays below 0.8 of a step, so the angles keep rising and the ragged outline
        // does not cross itself.
        const double angle = 2 * 3.141592653589793 * (i + 0.8 * jitter(random)) / 2000;
        const double radius = 4000 + 500 * jitter(random);
        outer.push_back({int32_t(radius * std::cos(angle)), int32_t(radius * std::sin(angle))});
    }
    std::vector<std::vector<wxPoint>> holes;
    for (int h = 0; h < 20; ++h) {
        // Centres lie 1000 apart and at most 2500 from the origin. With a radius of 200 the holes
        // neither touch each other nor reach the outline at 4000 and beyond.
        const int cx = -2000 + (h % 5) * 1000, cy = -1500 + (h / 5) * 1000;
        std::vector<wxPoint> hole;
        for (int i = 0; i < 12; ++i) {
            // The negative angle winds the holes against the direction of the outline.
            const double angle = -2 * 3.141592653589793 * i / 12;
            hole.push_back({cx + int32_t(200 * std::cos(angle)), cy + int32_t(200 * std::sin(angle))});
        }
        holes.push_back(hole);
    }
    for (auto _ : state) {
        TConstrainedTriangulation triangulation(outer);
        for (const auto& hole : holes) triangulation.AddHole(hole);
        triangulation.Triangulate();
        benchmark::DoNotOptimize(triangulation.GetTriangles().data());
    }
}
BENCHMARK(TriangulateBench)->Unit(benchmark::kMillisecond);

} // namespace
