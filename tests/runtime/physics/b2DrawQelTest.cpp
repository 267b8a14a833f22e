// The physics debug view: Box2D's primitives as lines at 50 pixels per metre.
#include "runtime/physics/b2DrawQel.h"

#include <gtest/gtest.h>

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_polygon_shape.h>

#include "runtime/physics/EPhysicsSystem.h"

namespace {

// End points are in pixels; the colour has red in its low byte, then green, then blue.
struct Line {
    wxPoint from, to;
    uint32_t color;
};

struct Recorder {
    std::vector<Line> lines;
    b2DrawQel::LineSink Sink() {
        // The sink holds a pointer to this recorder, which must outlive it and must not be moved
        // or copied elsewhere in the meantime.
        return [this](const wxPoint& a, const wxPoint& b, uint32_t c) { lines.push_back({a, b, c}); };
    }
};

} // namespace

TEST(b2DrawQelTest, ABoxDrawsItsOutlineTruncatedTowardZero) {
    Recorder recorder;
    b2DrawQel draw;
    draw.SetLineSink(recorder.Sink());
    b2PolygonShape box;
    box.SetAsBox(0.5f, 0.25f);
    draw.DrawSolidPolygon(box.m_vertices, box.m_count, b2Color(0.5f, 1.0f, 0.0f, 0.5f));
    ASSERT_EQ(recorder.lines.size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(std::abs(recorder.lines[i].to.x), 25);
        // 0.25 m is 12.5 pixels, cut to 12 on both sides of the centre; rounding down would give
        // -13 on the negative side.
        EXPECT_EQ(std::abs(recorder.lines[i].to.y), 12);
        // Each line starts where the previous one ended; the first at the last vertex.
        EXPECT_EQ(recorder.lines[i].from, recorder.lines[(i + 3) % 4].to);
        EXPECT_EQ(recorder.lines[i].color, 0x00FF7Fu); // red 127 in the low byte, alpha unused
    }
}

TEST(b2DrawQelTest, CirclesHaveSixteenSegmentsAndTransformsTwoRedAxes) {
    Recorder recorder;
    b2DrawQel draw;
    draw.SetLineSink(recorder.Sink());
    draw.DrawCircle(b2Vec2(2, 2), 1, b2Color(1, 1, 1));
    ASSERT_EQ(recorder.lines.size(), 16u);
    // The centre lies at pixel (100, 100) and the radius is 50 pixels, so the ring starts at angle
    // 0, to the right of the centre. The last segment must end on that same pixel for the ring to
    // close.
    EXPECT_EQ(recorder.lines[0].from, wxPoint(150, 100));
    EXPECT_EQ(recorder.lines[15].to, wxPoint(150, 100));
    recorder.lines.clear();
    draw.DrawTransform(b2Transform(b2Vec2(1, 1), b2Rot(0)));
    ASSERT_EQ(recorder.lines.size(), 2u);
    // From the origin at (50, 50) each axis is 20 pixels long, x to the right and y downwards.
    EXPECT_EQ(recorder.lines[0].to, wxPoint(70, 50));
    EXPECT_EQ(recorder.lines[1].to, wxPoint(50, 70));
    EXPECT_EQ(recorder.lines[0].color, 0x0000FFu);
    recorder.lines.clear();
    // Points produce no lines at all.
    draw.DrawPoint(b2Vec2(1, 1), 3, b2Color(1, 1, 1));
    EXPECT_TRUE(recorder.lines.empty());
}

TEST(b2DrawQelTest, TheViewDrawsTheWorldOnlyWhileSwitchedOn) {
    // This is the shared world, so the body is destroyed and the switch turned off again before
    // the checks.
    b2World& world = *GetPhysicsWorld();
    b2BodyDef definition;
    definition.position.Set(4, 2);
    b2Body* body = world.CreateBody(&definition);
    b2PolygonShape box;
    box.SetAsBox(0.5f, 0.25f);
    body->CreateFixture(&box, 0.0f);
    Recorder recorder;
    DrawPhysicsDebugView(recorder.Sink());
    EXPECT_TRUE(recorder.lines.empty());
    SetPhysicsDebugDraw(true);
    DrawPhysicsDebugView(recorder.Sink());
    SetPhysicsDebugDraw(false);
    world.DestroyBody(body);
    // The box's outline around its centre (200, 100), then its centre-of-mass axes.
    bool outlined = false;
    // 2 m less 0.25 m is 87.5 pixels, cut to 87, and 2.25 m is 112.5, cut to 112. Two opposite
    // corners are accepted as the start of a line.
    for (const Line& line : recorder.lines)
        outlined |= line.from == wxPoint(175, 87) || line.from == wxPoint(225, 112);
    EXPECT_TRUE(outlined);
    // Four outline lines and two axes; other bodies in the shared world could add more.
    EXPECT_GE(recorder.lines.size(), 6u);
}
