// The debug geometry overlay against a recording canvas: what each switch draws, in which
// colour, and what it leaves alone.
#include "devtools/DebugGeometry.h"

#include <gtest/gtest.h>

#include <string>

#include "devtools/DebugDrawSwitches.h"
#include "devtools/DebugGeometryCanvas.h"
#include "devtools/DebugGeometrySource.h"

namespace {

std::string PointText(const wxPoint& p) {
    return std::to_string(p.x) + "," + std::to_string(p.y);
}

// Pads to six digits, so blue 0x0000ff becomes "0000ff". A 32-bit value has at most eight digits,
// which fits the buffer.
std::string Hex(uint32_t color) {
    char text[16];
    snprintf(text, sizeof text, "%06x", color);
    return text;
}

// Turns each canvas call into one line of text, kept in call order, so tests can compare whole
// drawings or pick calls by prefix. Some arguments are left out: a rectangle drops its alpha and a
// triangle keeps only its first corner, so no test here can notice a change in those.
struct RecordingCanvas final : DebugGeometryCanvas {
    void SetOffset(const wxPoint& offset) override { calls.push_back("offset " + PointText(offset)); }
    void DrawLine(const wxPoint& a, const wxPoint& b, uint32_t color, float alpha) override {
        calls.push_back("line " + PointText(a) + " " + PointText(b) + " " + Hex(color) + " " +
                        std::to_string(alpha));
    }
    void DrawRect(const wxPoint& a, const wxPoint& b, uint32_t color, float) override {
        calls.push_back("rect " + PointText(a) + " " + PointText(b) + " " + Hex(color));
    }
    void FillTriangle(const wxPoint& a, const wxPoint&, const wxPoint&, uint32_t color,
                      float alpha) override {
        calls.push_back("triangle " + PointText(a) + " " + Hex(color) + " " + std::to_string(alpha));
    }
    void DrawText(const wxString& text, const wxPoint& at) override {
        calls.push_back("text " + text.ToUtf8() + " " + PointText(at));
    }
    std::vector<std::string> calls;
};

// Hands out the values a test put in its fields. Both collecting methods raise the same counter,
// which lets a test tell "nothing drawn" from "nothing even read"; the mouse, walk target and
// blink getters don't count.
struct FakeSource final : DebugGeometrySource {
    wxPoint GetMousePosition() override { return mouse; }
    void CollectInteractionAreas(std::vector<DebugInteractionArea>& out) override {
        ++collected;
        out = areas;
    }
    bool CollectScene(DebugScene& out) override {
        ++collected;
        out = scene;
        return true;
    }
    wxPoint GetLastWalkTarget() override { return walkTarget; }
    int32_t GetBlinkTime() override { return blink; }

    wxPoint mouse{0, 0};
    std::vector<DebugInteractionArea> areas;
    DebugScene scene;
    // The value for "no walk order yet": the blink test expects no cross for it.
    wxPoint walkTarget{-1, -1};
    int32_t blink = 0;
    int32_t collected = 0;
};

TTriangle Triangle(double ax, double ay, double bx, double by, double cx, double cy) {
    TTriangle t;
    t.a = {ax, ay};
    t.b = {bx, by};
    t.c = {cx, cy};
    return t;
}

class DebugGeometryTest : public ::testing::Test {
protected:
    // The switches are shared by the whole process, so they are cleared before and after each
    // test; otherwise one left on would change what the next test draws.
    void SetUp() override { GetDebugDrawSwitches() = {}; }
    void TearDown() override { GetDebugDrawSwitches() = {}; }

    std::vector<std::string> Draw() {
        // Emptied first, so the result and later With() calls cover one drawing only.
        canvas.calls.clear();
        DrawDebugGeometry(canvas, source);
        return canvas.calls;
    }
    // Keeps the calls of the last Draw() that start with the prefix. rfind with position 0 can
    // match only at the start, so a prefix found further inside a call doesn't count.
    std::vector<std::string> With(const std::string& prefix) {
        std::vector<std::string> kept;
        for (const std::string& call : canvas.calls)
            if (call.rfind(prefix, 0) == 0) kept.push_back(call);
        return kept;
    }
    // One character standing at (100, 200) in a scene scrolled by (40, 0).
    void OneCharacter() {
        source.scene.scroll = {40, 0};
        // The fields are position, destination and path points. With both places equal and no
        // points there is no path line, so the tests that count lines see only their own.
        source.scene.characters.push_back({{100, 200}, {100, 200}, {}});
    }

    RecordingCanvas canvas;
    FakeSource source;
};

} // namespace

TEST_F(DebugGeometryTest, AllSwitchesOffDrawNothingAndReadNothing) {
    OneCharacter();
    source.areas.push_back({});
    EXPECT_TRUE(Draw().empty());
    EXPECT_EQ(source.collected, 0);
}

TEST_F(DebugGeometryTest, InteractionAreaOutlineRectangleAndNameUnderThePointer) {
    GetDebugDrawSwitches().interactionAreas = true;
    DebugInteractionArea area;
    area.entity = 7;
    area.name = u"Door";
    // A square of 20 pixels in the area's own coordinates. The transform moves its corner (0, 0)
    // to (100, 50), and the shift then moves the outline alone to (105, 50); the rectangle
    // expected below stays at (100, 50).
    area.polygons = {{{0, 0}, {20, 0}, {20, 20}, {0, 20}}};
    area.bounds = TRect(0, 0, 20, 20);
    area.transform = Matrix3::Translation(100, 50);
    area.inverse = Matrix3::Translation(-100, -50);
    area.shift = {5, 0};
    source.areas.push_back(area);

    source.mouse = {10, 10}; // outside once moved to (100, 50)
    Draw();
    EXPECT_EQ(With("line").size(), 4u);
    EXPECT_EQ(With("line").front(), "line 105,50 125,50 0000ff 1.000000") << "transformed, then shifted";
    EXPECT_EQ(With("rect"), std::vector<std::string>{"rect 100,50 120,70 0000ff"});
    EXPECT_TRUE(With("text").empty());

    // Taking the translation off gives (10, 10), inside the square, so the rectangle changes
    // colour and the name appears.
    source.mouse = {110, 60};
    Draw();
    EXPECT_EQ(With("rect"), std::vector<std::string>{"rect 100,50 120,70 00ffff"});
    EXPECT_EQ(With("text"), std::vector<std::string>{"text 7 Door 0,0"});
}

TEST_F(DebugGeometryTest, WithoutCharactersTheLaterPartsAreSkipped) {
    // With every switch on but no character in the scene, both collections are read, yet the
    // action area and the triangle stay undrawn.
    GetDebugDrawSwitches() = {true, true, true, true};
    source.scene.actionAreas.push_back({{{0, 0}, {10, 0}, {10, 10}}});
    source.scene.triangles.push_back(Triangle(0, 0, 10, 0, 0, 10));
    Draw();
    EXPECT_TRUE(canvas.calls.empty());
    EXPECT_EQ(source.collected, 2) << "the areas and the scene were read";
}

TEST_F(DebugGeometryTest, TheTriangleUnderThePointerIsGreenInSceneCoordinates) {
    GetDebugDrawSwitches().waySystem = true;
    OneCharacter();
    source.scene.triangles = {Triangle(0, 0, 100, 0, 0, 100), Triangle(100, 0, 100, 100, 0, 100)};
    source.scene.borders = {{{0, 0}, {100, 0}, {100, 100}, {0, 100}}};
    // The scroll is added to the pointer: -10 + 40 = 30. As 30 + 20 is below 100, the point lies
    // on the near side of the diagonal the two triangles share.
    source.mouse = {-10, 20}; // scene point (30, 20): in the first triangle
    Draw();
    EXPECT_EQ(canvas.calls.front(), "offset -40,0");
    EXPECT_EQ(With("triangle"),
              (std::vector<std::string>{"triangle 0,0 00ff00 0.100000", "triangle 100,0 0000ff 0.100000"}));
    // The blue in the prefix keeps out the green border line between the same two corners.
    EXPECT_EQ(With("line 0,0 100,0 0000ff 0.4").size(), 1u) << "edges at alpha 0.4";
    EXPECT_EQ(With("line 0,100 0,0 00ff00").size(), 1u) << "the border is closed";
    // Both boxes reach five pixels to each side of the character at (100, 200); the text sits ten
    // pixels right of and below that place.
    EXPECT_EQ(With("rect"),
              (std::vector<std::string>{"rect 95,195 105,205 ffff00", "rect 95,195 105,205 00ffff"}));
    EXPECT_EQ(With("text"), std::vector<std::string>{"text 200 110,210"});
    // The scroll offset is taken back at the end, so that whatever is drawn next on this canvas
    // isn't moved.
    EXPECT_EQ(canvas.calls.back(), "offset 0,0");
}

TEST_F(DebugGeometryTest, PathRunsFromThePositionThroughItsPointsToTheDestination) {
    GetDebugDrawSwitches().waySystem = true;
    source.scene.characters.push_back({{0, 0}, {30, 30}, {{10, 0}, {20, 0}}});
    Draw();
    // Two points between position and destination give three lines, each starting where the one
    // before ended.
    EXPECT_EQ(With("line"),
              (std::vector<std::string>{"line 0,0 10,0 ff0000 1.000000", "line 10,0 20,0 ff0000 1.000000",
                                        "line 20,0 30,30 ff0000 1.000000"}));
}

TEST_F(DebugGeometryTest, TheWalkTargetCrossBlinksOnlyAfterAWalkOrder) {
    GetDebugDrawSwitches().waySystem = true;
    OneCharacter();
    const struct {
        wxPoint target;
        int32_t ms;
        // The cross shows for the first 300 ms of every 600: 299 is on, 300 and 599 are off, 600
        // is on again, and 1234 leaves 34 after two full periods, so it is on. Four lines are two
        // for the cross and two for its shadow.
        size_t lines;
    } cases[] = {{{-1, -1}, 0, 0},   {{50, 60}, 0, 4},   {{50, 60}, 299, 4}, {{50, 60}, 300, 0},
                 {{50, 60}, 599, 0}, {{50, 60}, 600, 4}, {{50, 60}, 1234, 4}};
    for (const auto& c : cases) {
        source.walkTarget = c.target;
        source.blink = c.ms;
        Draw();
        EXPECT_EQ(With("line").size(), c.lines) << c.ms;
    }
    source.blink = 0;
    Draw();
    // The cross reaches six pixels from (50, 60), so its white stroke runs from (44, 54) to (56,
    // 66). The shadow has to come earlier in the list or it would cover the white.
    EXPECT_EQ(With("line")[0], "line 44,55 56,67 000000 1.000000") << "the shadow one pixel lower first";
    EXPECT_EQ(With("line")[2], "line 44,54 56,66 ffffff 1.000000");
}

TEST_F(DebugGeometryTest, WayPointConnectionsAreDrawnOnceAndOnlyToListedPoints) {
    GetDebugDrawSwitches().wayPoints = true;
    OneCharacter();
    // Each entry is a number, a place and the numbers it connects to. Point 1 names 2 and the
    // unlisted 9, and point 2 names 1 back, so of three connections one line remains.
    source.scene.wayPoints = {{1, {0, 0}, {2, 9}}, {2, {10, 0}, {1}}};
    Draw();
    EXPECT_EQ(With("line"), std::vector<std::string>{"line 0,0 10,0 00ffff 1.000000"});
}

TEST_F(DebugGeometryTest, ActionAreasAreGreenOutlines) {
    GetDebugDrawSwitches().actionAreas = true;
    OneCharacter();
    source.scene.actionAreas.push_back({{{0, 0}, {10, 0}, {10, 10}}, {{50, 50}, {60, 50}}});
    Draw();
    // The outlines are closed: three corners give three lines, and the two-point area gives two,
    // there and back, which makes five.
    EXPECT_EQ(With("line").size(), 5u);
    for (const std::string& line : With("line"))
        EXPECT_NE(line.find(" 00ff00 "), std::string::npos) << line;
}
