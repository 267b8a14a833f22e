// The polygon triangulation against shapely's geometry: on generated stars, combs, random
// simple outlines and outlines with holes, the triangles cover exactly the outline minus the
// holes; outlines authors leave mid-edit (crossing, repeated, collinear, folded) are refused
// with the error, and arbitrary corner lists never crash.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <random>
#include <sstream>

#include "data/game/PolygonTriangulation.h"
#include "tests/data/game/fuzz/FuzzPolygonTriangulation.h"
#include "tests/platform/TempFolder.h"

namespace {

using Ring = std::vector<wxPoint>;

struct Shape {
    std::string name;
    Ring outline;
    std::vector<Ring> holes;
};

// n corners around (cx, cy) at sorted random angles with radii in [r0, r1]: a simple polygon.
Ring RandomStar(std::mt19937& random, int n, int cx, int cy, double r0, double r1) {
    // Corner i stays in the middle 80% of its own sector, so angles rise strictly and edges can't
    // cross. With n = 10 a sector is 36 degrees: corner 0 falls between 3.6 and 32.4 degrees, and
    // corner 1 starts at 39.6.
    std::uniform_real_distribution<double> radius(r0, r1);
    Ring ring;
    for (int i = 0; i < n; ++i) {
        const double angle =
            2 * M_PI * (i + 0.1 + 0.8 * std::uniform_real_distribution<double>(0, 1)(random)) / n;
        const double r = radius(random);
        ring.emplace_back(cx + int(std::lround(r * std::cos(angle))),
                          cy + int(std::lround(r * std::sin(angle))));
    }
    return ring;
}

// Places 2 * spikes corners at equal angles, even ones on the outer radius and odd ones on the
// inner. Star(40, 1000, 300) has 80 corners 4.5 degrees apart, starting (1000, 0), (299, 24).
Ring Star(int spikes, double outer, double inner) {
    Ring ring;
    for (int i = 0; i < 2 * spikes; ++i) {
        const double angle = M_PI * i / spikes, r = i % 2 ? inner : outer;
        ring.emplace_back(int(std::lround(r * std::cos(angle))), int(std::lround(r * std::sin(angle))));
    }
    return ring;
}

// Teeth narrowing from 20 to 10 wide, 200 long, on a 50 high back; a straight corner on the left.
Ring Comb(int teeth) {
    // Tooth t adds its right foot, right tip and left tip; its left foot is the right foot of
    // tooth t - 1, or the closing (0, 50) for tooth 0. That makes 3 * teeth + 3 corners.
    Ring ring{{0, 0}, {20 * teeth, 0}};
    for (int t = teeth - 1; t >= 0; --t) {
        ring.emplace_back(20 * t + 20, 50);
        ring.emplace_back(20 * t + 10, 250);
        ring.emplace_back(20 * t, 250);
    }
    ring.emplace_back(0, 50);
    std::reverse(ring.begin() + 1, ring.end()); // the bottom back edge runs last
    return ring;
}

std::vector<Shape> GeneratedShapes() {
    // The fixed seed makes a failure repeatable. The random shapes share this generator, so adding
    // a draw changes the ones after it.
    std::mt19937 random(20261218);
    std::vector<Shape> shapes;
    shapes.push_back({"star", Star(40, 1000, 300), {}});
    shapes.push_back({"comb", Comb(60), {}});
    shapes.push_back({"square with a midpoint", {{0, 0}, {50, 0}, {100, 0}, {100, 100}, {0, 100}}, {}});
    // Holes in the comb's back and teeth.
    Shape combHoles{"comb with holes", Comb(12), {}};
    // A tooth is still 12.5 wide at height 200, so a hole between 20t + 3 and 20t + 7 stays clear
    // of both sides.
    for (int t = 0; t < 12; ++t)
        combHoles.holes.push_back({{20 * t + 3, 100}, {20 * t + 7, 100}, {20 * t + 5, 200}});
    combHoles.holes.push_back({{10, 10}, {200, 10}, {200, 40}, {10, 40}});
    shapes.push_back(combHoles);
    // Holes side by side whose rightmost corners share a line with other holes' corners.
    shapes.push_back({"aligned holes",
                      {{0, 0}, {1000, 0}, {1000, 1000}, {0, 1000}},
                      {{{100, 100}, {300, 100}, {300, 300}, {100, 300}},
                       {{400, 100}, {600, 100}, {600, 300}, {400, 300}},
                       {{400, 500}, {600, 500}, {600, 700}, {400, 700}},
                       {{700, 300}, {900, 500}, {700, 700}, {800, 500}}}});
    for (int n : {10, 37, 100, 400, 1000}) {
        shapes.push_back({"random " + std::to_string(n), RandomStar(random, n, 0, 0, 20000, 100000), {}});
        // Holes reach at most 40000 + 9000 = 49000 from the origin. Even at n = 10, with corners
        // 64.8 degrees apart at radius 60000, an outline edge passes about 50660 away.
        // Neighbouring hole centres are about 24700 apart, more than two radii of 9000, so holes
        // don't meet either.
        Shape holed{
            "random " + std::to_string(n) + " with holes", RandomStar(random, n, 0, 0, 60000, 100000), {}};
        for (int h = 0; h < 10; ++h) {
            const double angle = 2 * M_PI * h / 10;
            holed.holes.push_back(RandomStar(random, 3 + h * 3, int(40000 * std::cos(angle)),
                                             int(40000 * std::sin(angle)), 3000, 9000));
        }
        shapes.push_back(holed);
    }
    // The same outlines turning the other way, with holes turning either way.
    const size_t count = shapes.size();
    // count is taken before the loop because the loop appends to shapes. Of 15 shapes, indices 0,
    // 3, 6, 9 and 12 get a turned copy, which gives 20 cases.
    for (size_t i = 0; i < count; i += 3) {
        Shape reversed = shapes[i];
        reversed.name += " reversed";
        std::reverse(reversed.outline.begin(), reversed.outline.end());
        for (size_t h = 0; h < reversed.holes.size(); h += 2)
            std::reverse(reversed.holes[h].begin(), reversed.holes[h].end());
        shapes.push_back(reversed);
    }
    return shapes;
}

// Writes one line such as "hole 3 100 7 100 5 200"; the script below splits it on blanks and drops
// the tag.
void WriteRing(std::ostream& out, const char* tag, const Ring& ring) {
    out << tag;
    for (const wxPoint& p : ring)
        out << ' ' << p.x << ' ' << p.y;
    out << '\n';
}

// Per case: the polygon's area, the triangles' summed area and the area of the symmetric
// difference between their union and the polygon.
std::vector<std::array<double, 3>> ShapelyAreas(const std::string& input) {
    TempFolder folder;
    const std::string data = folder.Os("shapes.txt"), script = folder.Os("areas.py");
    // The stream is a temporary, closed at the end of the statement, so the file is complete
    // before Python opens it.
    std::ofstream(data) << input;
    // A case line reports the polygon collected before it, and the last one is reported after the
    // loop, so answers come in input order.
    std::ofstream(script) << R"(import sys
from shapely.geometry import Polygon
from shapely.ops import unary_union
def points(line):
    v = [int(t) for t in line.split()[1:]]
    return list(zip(v[0::2], v[1::2]))
def report(outline, holes, triangles):
    polygon = Polygon(outline, holes)
    union = unary_union([Polygon(t) for t in triangles]) if triangles else Polygon()
    print(polygon.area, sum(Polygon(t).area for t in triangles), union.symmetric_difference(polygon).area)
outline = None
for line in open(sys.argv[1]):
    tag = line.split()[0]
    if tag == 'case':
        if outline: report(outline, holes, triangles)
        outline, holes, triangles = None, [], []
    elif tag == 'outline': outline = points(line)
    elif tag == 'hole': holes.append(points(line))
    elif tag == 'triangle': triangles.append(points(line))
if outline: report(outline, holes, triangles)
)";
    const std::string command = std::string(QEL_SYSTEM_PYTHON) + " " + script + " " + data;
    FILE* pipe = popen(command.c_str(), "r");
    std::vector<std::array<double, 3>> areas;
    if (!pipe) return areas;
    std::array<double, 3> a{};
    // Reading stops at the first output that isn't three numbers, so a script that fails part way
    // yields fewer entries than cases, which the test catches by comparing counts.
    while (std::fscanf(pipe, "%lf %lf %lf", &a[0], &a[1], &a[2]) == 3)
        areas.push_back(a);
    pclose(pipe);
    return areas;
}

TEST(PolygonTriangulation, TrianglesCoverTheOutlineMinusTheHoles) {
    const std::vector<Shape> shapes = GeneratedShapes();
    std::ostringstream input;
    for (const Shape& shape : shapes) {
        std::vector<TriangleCorners> triangles;
        ASSERT_NO_THROW(triangles = TriangulatePolygon(shape.outline, shape.holes)) << shape.name;
        input << "case\n";
        WriteRing(input, "outline", shape.outline);
        for (const Ring& hole : shape.holes)
            WriteRing(input, "hole", hole);
        for (const TriangleCorners& t : triangles) {
            // Twice the triangle's signed area, in 64 bits because differences near 200000
            // multiply to about 4e10. It must be positive whichever way the outline turns, so flat
            // triangles fail too.
            const int64_t turn =
                int64_t(t[1].x - t[0].x) * (t[2].y - t[0].y) - int64_t(t[1].y - t[0].y) * (t[2].x - t[0].x);
            EXPECT_GT(turn, 0) << shape.name;
            WriteRing(input, "triangle", {t[0], t[1], t[2]});
        }
    }
    const auto areas = ShapelyAreas(input.str());
    ASSERT_EQ(areas.size(), shapes.size()) << "shapely did not answer";
    for (size_t i = 0; i < shapes.size(); ++i) {
        const auto& [polygon, sum, difference] = areas[i];
        EXPECT_GT(polygon, 0) << shapes[i].name;
        // Overlapping triangles raise the sum without changing the union, while gaps and spill
        // show in the symmetric difference, so both checks are needed. The tolerance scales with
        // the area: 1e-5 for the 100 by 100 square.
        EXPECT_NEAR(sum, polygon, polygon * 1e-9) << shapes[i].name;
        EXPECT_LT(difference, polygon * 1e-9) << shapes[i].name;
    }
}

TEST(PolygonTriangulation, OutlinesLeftMidEditAreRefused) {
    const Ring square{{0, 0}, {100, 0}, {100, 100}, {0, 100}};
    const Ring inner{{40, 40}, {60, 40}, {60, 60}, {40, 60}};
    struct Case {
        const char* name;
        Ring outline;
        std::vector<Ring> holes;
    };
    std::mt19937 random(7);
    Ring scribble;
    for (int i = 0; i < 1000; ++i)
        scribble.emplace_back(int(random() % 5000), int(random() % 5000));
    // Contact is refused like crossing: the touching hole has (0, 50) on the left side of the
    // square. One straight corner is fine, as the square with a midpoint shows, but corners that
    // all lie on one line enclose nothing.
    const Case cases[] = {
        {"two corners", {{0, 0}, {10, 0}}, {}},
        {"bow tie", {{0, 0}, {100, 100}, {100, 0}, {0, 100}}, {}},
        {"repeated corner", {{0, 0}, {100, 0}, {100, 100}, {100, 0}, {0, 100}}, {}},
        {"repeated neighbour", {{0, 0}, {100, 0}, {100, 0}, {100, 100}}, {}},
        {"collinear", {{0, 0}, {10, 10}, {20, 20}, {30, 30}}, {}},
        {"folded edge", {{0, 0}, {100, 0}, {50, 0}, {50, 50}}, {}},
        {"corner on an edge", {{0, 0}, {100, 0}, {100, 100}, {50, 0}, {0, 100}}, {}},
        {"hole crossing the outline", square, {{{50, 50}, {150, 50}, {150, 60}}}},
        {"hole outside", square, {{{200, 200}, {210, 200}, {210, 210}}}},
        {"hole inside a hole", square, {inner, {{45, 45}, {55, 45}, {55, 55}}}},
        {"hole touching the outline", square, {{{0, 50}, {20, 40}, {20, 60}}}},
        {"coordinate out of range", {{0, 0}, {1 << 30, 0}, {0, 100}}, {}},
        {"random scribble", scribble, {}},
    };
    for (const Case& c : cases)
        EXPECT_THROW(TriangulatePolygon(c.outline, c.holes), TriangulationError) << c.name;
}

TEST(PolygonTriangulation, ArbitraryCornerListsEndWithTrianglesOrTheError) {
    std::mt19937 random(88);
    for (int run = 0; run < 2000; ++run) {
        std::vector<uint8_t> bytes(size_t(4 * (1 + random() % 24)));
        // Seven in eight bytes are 0 to 5, so equal values come up often.
        for (uint8_t& b : bytes)
            b = uint8_t(random() % 8 == 0 ? 0x80 : random() % 6);
        FuzzPolygonTriangulation(bytes.data(), bytes.size());
    }
}

} // namespace
