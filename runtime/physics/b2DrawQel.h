// b2DrawQel: the debug drawing of the physics world as outlines, metres to pixels at 50 per
// metre, each primitive as lines through the renderer's line drawing.
#pragma once

#include <cstdint>
#include <functional>

#include <box2d/b2_draw.h>

#include "platform/wxPoint.h"

class b2DrawQel : public b2Draw {
public:
    // Colour with red in bits 0-7; lines are always opaque.
    using LineSink = std::function<void(const wxPoint& from, const wxPoint& to, uint32_t color)>;

    static constexpr uint32 kFlags = e_shapeBit | e_jointBit | e_centerOfMassBit;
    static constexpr uint32 kFlagsWithAabbs = kFlags | e_aabbBit;

    b2DrawQel() { SetFlags(kFlags); }

    void SetLineSink(LineSink sink) { lines = std::move(sink); }

    void DrawPolygon(const b2Vec2* vertices, int32 vertexCount, const b2Color& color) override;
    void DrawSolidPolygon(const b2Vec2* vertices, int32 vertexCount, const b2Color& color) override;
    void DrawCircle(const b2Vec2& center, float radius, const b2Color& color) override;
    void DrawSolidCircle(const b2Vec2& center, float radius, const b2Vec2& axis,
                         const b2Color& color) override;
    void DrawSegment(const b2Vec2& p1, const b2Vec2& p2, const b2Color& color) override;
    void DrawTransform(const b2Transform& xf) override;
    void DrawPoint(const b2Vec2& p, float size, const b2Color& color) override;

private:
    void Line(const b2Vec2& from, const b2Vec2& to, uint32_t color);

    LineSink lines;
};

// The developer settings "show box2d debug" and "show aabbs"; both off at start.
void SetPhysicsDebugDraw(bool on);
bool IsPhysicsDebugDrawOn();
void SetPhysicsDebugAabbs(bool on);
bool IsPhysicsDebugAabbsOn();
// While "show box2d debug" is on, draws the world through the sink; else nothing.
void DrawPhysicsDebugView(const b2DrawQel::LineSink& sink);
