// b2DrawQel: outlines of polygons, 16-segment circles, segments and transforms.
#include "runtime/physics/b2DrawQel.h"

#include <algorithm>
#include <cmath>

#include "runtime/physics/EPhysicsSystem.h"
#include "runtime/physics/PhysicsUnits.h"

namespace {

// Turns Box2D's debug-draw callbacks into coloured pixel lines for a sink supplied with each pass.
// DrawPhysicsDebugView lends the sink to one shared drawer and registers the drawer with the
// world; b2World::DebugDraw then calls back into the Draw methods, which reduce shapes to calls of
// Line. The drawer's flags choose what Box2D asks for, while debugDrawOn decides whether a pass
// runs at all, so the bounding-box setting has no visible effect until both are on.
bool debugDrawOn = false;

b2DrawQel& DebugDrawer() {
    static b2DrawQel drawer;
    return drawer;
}

// Red in bits 0-7; the alpha of the colour is not used.
uint32_t ColourBits(const b2Color& c) {
    // Clamping comes first so that a channel cannot spill into its neighbour's bits. The fraction
    // is cut off: (1, 0.5, 0) packs to 0x007FFF.
    const auto channel = [](float v) { return uint32_t(int32_t(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    return channel(c.r) | channel(c.g) << 8 | channel(c.b) << 16;
}

constexpr uint32_t kRed = 0x0000FF;

} // namespace

void b2DrawQel::Line(const b2Vec2& from, const b2Vec2& to, uint32_t color) {
    // Calling an empty std::function would throw, and the sink is empty outside a pass.
    if (!lines) return;
    // Truncation toward zero at 50 pixels per metre, as the write-back.
    lines(wxPoint(MetresToPixels(from.x), MetresToPixels(from.y)),
          wxPoint(MetresToPixels(to.x), MetresToPixels(to.y)), color);
}

void b2DrawQel::DrawPolygon(const b2Vec2* vertices, int32 vertexCount, const b2Color& color) {
    const uint32_t bits = ColourBits(color);
    // Begins with the closing edge: a triangle gives 2-0, 0-1, 1-2.
    for (int32 i = 0; i < vertexCount; ++i)
        Line(vertices[i == 0 ? vertexCount - 1 : i - 1], vertices[i], bits);
}

void b2DrawQel::DrawSolidPolygon(const b2Vec2* vertices, int32 vertexCount, const b2Color& color) {
    DrawPolygon(vertices, vertexCount, color);
}

void b2DrawQel::DrawCircle(const b2Vec2& center, float radius, const b2Color& color) {
    // A sixteenth of a full turn in radians; the loop rotates the direction by it each time, so
    // sine and cosine are computed only once.
    const float step = 0.3926991f;
    const float s = std::sin(step), c = std::cos(step);
    b2Vec2 direction(1.0f, 0.0f);
    b2Vec2 previous = center + radius * direction;
    const uint32_t bits = ColourBits(color);
    for (int i = 0; i < 16; ++i) {
        direction = b2Vec2(c * direction.x - s * direction.y, s * direction.x + c * direction.y);
        const b2Vec2 next = center + radius * direction;
        Line(previous, next, bits);
        previous = next;
    }
}

void b2DrawQel::DrawSolidCircle(const b2Vec2& center, float radius, const b2Vec2& axis,
                                const b2Color& color) {
    DrawCircle(center, radius, color);
    Line(center, center + radius * axis, ColourBits(color));
}

void b2DrawQel::DrawSegment(const b2Vec2& p1, const b2Vec2& p2, const b2Color& color) {
    Line(p1, p2, ColourBits(color));
}

void b2DrawQel::DrawTransform(const b2Transform& xf) {
    const b2Vec2 p = xf.p;
    // The two columns of the rotation, the local x and y axes, each 0.4 m or about 20 pixels long.
    Line(p, p + 0.4f * b2Vec2(xf.q.c, xf.q.s), kRed);
    Line(p, p + 0.4f * b2Vec2(-xf.q.s, xf.q.c), kRed);
}

void b2DrawQel::DrawPoint(const b2Vec2&, float, const b2Color&) {}

void SetPhysicsDebugDraw(bool on) {
    debugDrawOn = on;
}

bool IsPhysicsDebugDrawOn() {
    return debugDrawOn;
}

void SetPhysicsDebugAabbs(bool on) {
    DebugDrawer().SetFlags(on ? b2DrawQel::kFlagsWithAabbs : b2DrawQel::kFlags);
}

bool IsPhysicsDebugAabbsOn() {
    return DebugDrawer().GetFlags() == b2DrawQel::kFlagsWithAabbs;
}

void DrawPhysicsDebugView(const b2DrawQel::LineSink& sink) {
    if (!debugDrawOn) return;
    b2DrawQel& drawer = DebugDrawer();
    b2World* world = GetPhysicsWorld();
    drawer.SetLineSink(sink);
    world->SetDebugDraw(&drawer);
    world->DebugDraw();
    // The drawer is static and the world keeps pointing at it, so the sink and whatever it
    // captured must not stay behind.
    drawer.SetLineSink(nullptr);
}
