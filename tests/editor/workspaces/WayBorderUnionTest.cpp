// The union of a way system's border pieces: overlapping pieces become one outline, pieces
// inside another stay as its holes, the rest keep their order; the result, measured by area and
// hole count with shapely, is written as one undoable command, and only for a way system.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "editor/workspaces/WayBorderUnion.h"
#include "tests/editor/commands/EditorCommandTestGame.h"
#include "tests/platform/CommandOutput.h"

namespace {

// Stands between two rings of a flat border list, with the dividing value in both coordinates, so
// a comparison with kSep finds where one piece ends.
const wxPoint kSep{kDividingCoordinate, kDividingCoordinate};

// Lists the corners as (x0,y0), (x1,y0), (x1,y1), (x0,y1) and leaves the ring open. Exact
// comparisons below depend on this order and on the starting corner.
TPointList Square(int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
    return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
}

// Writes a separator before each piece once the list holds points, so there is none at either end:
// two squares give 4 + 1 + 4 = 9 points.
TPointList Join(const std::vector<TPointList>& pieces) {
    TPointList flat;
    for (const TPointList& piece : pieces) {
        if (!flat.empty()) flat.push_back(kSep);
        flat.insert(flat.end(), piece.begin(), piece.end());
    }
    return flat;
}

// "area holes" of the rings taken even-odd, as shapely measures them.
std::string ShapelyMeasure(const TPolygonList& rings, const std::string& folder) {
    const std::string path = folder + "/rings.txt";
    {
        // The inner block closes the stream, so the rings are on disk before the script opens
        // them.
        std::ofstream out(path);
        for (const TPointList& ring : rings) {
            for (const wxPoint& p : ring)
                out << p.x << ' ' << p.y << ' ';
            out << '\n';
        }
    }
    // Symmetric difference gives the even-odd rule: a 2x2 ring inside a 10x10 ring leaves 100 - 4
    // = 96 and one interior. Lines with fewer than three points are skipped.
    const std::string script =
        "import sys\n"
        "from shapely.geometry import Polygon\n"
        "from shapely.ops import unary_union\n"
        "g = Polygon()\n"
        "for line in open(sys.argv[1]):\n"
        "    v = [int(t) for t in line.split()]\n"
        "    if len(v) >= 6: g = g.symmetric_difference(Polygon(list(zip(v[0::2], v[1::2]))))\n"
        "parts = getattr(g, 'geoms', [g])\n"
        "print('%g %d' % (g.area, sum(len(p.interiors) for p in parts if p.geom_type == 'Polygon')))\n";
    const std::string scriptPath = folder + "/measure.py";
    std::ofstream(scriptPath) << script;
    // Standard error joins the output, so a Python failure shows up as a mismatch in the test
    // message.
    std::string out = CommandOutput(std::string(QEL_SYSTEM_PYTHON) + " '" + scriptPath + "' '" + path + "' 2>&1");
    while (!out.empty() && out.back() == '\n')
        out.pop_back();
    return out;
}

// The count in pieces is of rings after the union, holes included: a square inside a square
// expects 2.
struct UnionCase {
    const char* name;
    TPointList border;
    size_t pieces;
    const char* measure; // "area holes"
    TPointList exact;    // empty: compared by measure only
};

class WayBorderUnionTest : public EditorCommandTest {
protected:
    void SetUp() override {
        EditorCommandTest::SetUp();
        way = game.CreateObject(TableId::WaySystems, hall, XmlId::SceneWaySystems, false);
    }
    // Reads the border back from the object, so the tests see what was stored.
    TPointList Border() const {
        TPointList points;
        way.GetPointList(XmlId::WaySystemBorder, points);
        return points;
    }
    TQelObjRef way;
};

TEST_F(WayBorderUnionTest, PiecesMergeKeepHolesAndOrder) {
    const TPointList triangle{{0, 0}, {40, 0}, {20, 30}};
    // Areas follow from the squares: two 10x10 squares sharing 5x5 give 100 + 100 - 25 = 175, and
    // a 20x10 merge keeping its 2x2 hole gives 200 - 4 = 196. Squares that share just an edge stay
    // two pieces.
    const UnionCase cases[] = {
        {"overlapping squares", Join({Square(0, 0, 10, 10), Square(5, 5, 15, 15)}), 1, "175 0", {}},
        {"square inside a square", Join({Square(0, 0, 10, 10), Square(2, 2, 4, 4)}), 2, "96 1", {}},
        {"apart", Join({Square(0, 0, 10, 10), Square(20, 0, 30, 10)}), 2, "200 0",
         Join({Square(0, 0, 10, 10), Square(20, 0, 30, 10)})},
        {"first and third overlap", Join({Square(0, 0, 10, 10), Square(50, 50, 60, 60), Square(5, 5, 15, 15)}), 2,
         "275 0", {}},
        {"single polygon", triangle, 1, "600 0", triangle},
        {"separators at the ends and doubled",
         {kSep, {0, 0}, {10, 0}, {10, 10}, kSep, kSep, {20, 0}, {30, 0}, {30, 10}, kSep}, 2, "100 0",
         {{0, 0}, {10, 0}, {10, 10}, kSep, {20, 0}, {30, 0}, {30, 10}}},
        {"touching squares", Join({Square(0, 0, 10, 10), Square(10, 0, 20, 10)}), 2, "200 0", {}},
        {"hole touching its outer", Join({Square(0, 0, 10, 10), Square(0, 0, 5, 5)}), 1, "100 0", {}},
        {"a hole carried into a merge", Join({Square(0, 0, 10, 10), Square(2, 2, 4, 4), Square(8, 0, 20, 10)}), 2,
         "196 1", {}},
    };
    for (const UnionCase& c : cases) {
        way.SetPointList(XmlId::WaySystemBorder, c.border, 0);
        // Taken after the border is set, so the difference counts the union alone. Even a border
        // that comes back unchanged must add one command.
        const int32_t before = Queue().Count();
        ASSERT_TRUE(UnionWayBorder(way)) << c.name;
        EXPECT_EQ(Queue().Count(), before + 1) << c.name;
        const TPointList written = Border();
        TPolygonList rings;
        SplitPolygons(written, rings);
        EXPECT_EQ(rings.size(), c.pieces) << c.name;
        EXPECT_EQ(ShapelyMeasure(rings, folder.Os()), c.measure) << c.name;
        if (!c.exact.empty()) {
            EXPECT_EQ(written, c.exact) << c.name;
        }
        // A lone outline must carry no separator, not even a trailing one.
        if (c.pieces == 1) {
            EXPECT_EQ(std::find(written.begin(), written.end(), kSep), written.end()) << c.name;
        }
    }
}

TEST_F(WayBorderUnionTest, TheUntouchedPieceComesFirstAfterAMerge) {
    way.SetPointList(XmlId::WaySystemBorder, Join({Square(0, 0, 10, 10), Square(50, 50, 60, 60), Square(5, 5, 15, 15)}),
                     0);
    ASSERT_TRUE(UnionWayBorder(way));
    TPolygonList rings;
    SplitPolygons(Border(), rings);
    ASSERT_EQ(rings.size(), 2u);
    // The merged outline of the first and third squares follows the untouched second one, whose
    // corners keep their order and start.
    EXPECT_EQ(rings[0], Square(50, 50, 60, 60));
}

TEST_F(WayBorderUnionTest, OneUndoStepBringsThePiecesBack) {
    const TPointList pieces = Join({Square(0, 0, 10, 10), Square(5, 5, 15, 15)});
    way.SetPointList(XmlId::WaySystemBorder, pieces, 0);
    ASSERT_TRUE(UnionWayBorder(way));
    // Shows that the union changed the border; otherwise the comparison after the undo would prove
    // nothing.
    EXPECT_NE(Border(), pieces);
    ASSERT_TRUE(Queue().Undo());
    EXPECT_EQ(Border(), pieces);
}

TEST_F(WayBorderUnionTest, NothingIsWrittenForAnythingButAWaySystem) {
    const TQelObjRef area = game.CreateObject(TableId::ActionAreas, hall, XmlId::SceneActionAreas, false);
    const int32_t before = Queue().Count();
    // An object of another table, the hall and an empty reference must each be refused, with the
    // command count unchanged.
    for (const TQelObjRef& object : {area, hall, TQelObjRef()})
        EXPECT_FALSE(UnionWayBorder(object));
    EXPECT_EQ(Queue().Count(), before);
}

} // namespace
