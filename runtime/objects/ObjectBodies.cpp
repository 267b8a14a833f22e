// ObjectBodies: body and fixture construction in the one physics world.
#include "runtime/objects/ObjectBodies.h"

#include <algorithm>
#include <cmath>

#include <box2d/b2_body.h>
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_edge_shape.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_polygon_shape.h>
#include <box2d/b2_world.h>

#include "data/game/GameXmlIds.h"
#include "platform/MessageLog.h"
#include "runtime/entities/TEntityRegistry.h"
#include "runtime/physics/EPhysicsSystem.h"
#include "runtime/physics/PhysicsUnits.h"
#include "runtime/tilemaps/TMXRenderer.h"

namespace {

// A pixel length times a scale, truncated; a scale that is not finite gives 0.
int32_t ScaledPixels(int32_t pixels, float scale) {
    // The clamp keeps the cast within 32 bits; 33 pixels at scale 0.5 give 16.5, cut to 16.
    const double value = double(pixels) * double(scale);
    if (!std::isfinite(value)) return 0;
    return int32_t(std::clamp(value, -1e9, 1e9));
}

void WarnDegenerate(const TQelObjRef& owner) {
    LogPrintf(LOG_WARNING, u"Physics shape of object '%s' (id: %d) is degenerate and was left out",
              wxString(owner.GetName()), owner.GetId().id);
}

// A negative width moves x by it and flips its sign; likewise the height.
void MakeNonNegative(int64_t& x, int64_t& y, int64_t& w, int64_t& h) {
    // Mirroring makes both values negative: x 10 and width 4 at scale -1 arrive as -10 and -4 and
    // become -14 and 4. The position has to move before the sign flips.
    if (w < 0) x += w, w = -w;
    if (h < 0) y += h, h = -h;
}

bool MakeBox(b2PolygonShape& shape, int64_t x, int64_t y, int64_t w, int64_t h) {
    MakeNonNegative(x, y, w, h);
    // Half sizes in whole pixels: a box one pixel wide has none and Box2D no area.
    const int64_t halfW = w / 2, halfH = h / 2;
    if (halfW < 1 || halfH < 1) return false;
    // Box2D wants half sizes and a centre. For x 10 and width 5 the half is 2 and the centre 12,
    // so the box spans 10 to 14.
    shape.SetAsBox(float(halfW) * kMetresPerPixel, float(halfH) * kMetresPerPixel,
                   b2Vec2(float(x + halfW) * kMetresPerPixel, float(y + halfH) * kMetresPerPixel), 0.0f);
    return true;
}

// Box2D does not allow bodies or fixtures to be created or destroyed, or bodies to be
// repositioned, while the world is stepping, so the functions below that do so ask this first.
bool IsWorldFree() {
    return !GetPhysicsWorld()->IsLocked();
}

} // namespace

b2Body* CreateObjectBody(uint32_t entity, const wxPoint& position, float rotation,
                         const TBodySettings& settings) {
    TEntityRegistry& registry = GetEntityRegistry();
    if (registry.Has<EPhysicsBody>(entity) || !IsWorldFree()) return nullptr;
    b2BodyDef definition;
    definition.type = settings.isStatic ? b2_staticBody : b2_dynamicBody;
    definition.position.Set(float(position.x) * kMetresPerPixel, float(position.y) * kMetresPerPixel);
    // A rotation that is not finite would spread into the body's transform, so it counts as 0.
    definition.angle = std::isfinite(rotation) ? rotation : 0.0f;
    definition.fixedRotation = settings.fixedRotation;
    // Damping must not be negative in Box2D; lower values are raised to 0.
    definition.linearDamping = std::max(settings.linearDamping, 0.0f);
    definition.angularDamping = std::max(settings.angularDamping, 0.0f);
    definition.gravityScale = settings.gravityScale;
    // CreateBody copies the definition, so the entity has to be entered before that call.
    SetBodyEntity(definition, entity);
    b2Body* body = GetPhysicsWorld()->CreateBody(&definition);
    // The component is what marks the entity as having a body, and it is what the move and rescale
    // functions look up.
    if (body) registry.Emplace<EPhysicsBody>(entity, MakePhysicsBodyComponent(body));
    return body;
}

void CreateObjectFixture(b2Body* body, const TObjectFixtureRecord& record, float scaleX, float scaleY,
                         const TQelObjRef& owner) {
    // Returns without a warning, unlike a degenerate shape: no body or a locked world says nothing
    // about the record.
    if (!body || !IsWorldFree()) return;
    // All three shapes live outside the switch because the fixture definition only points at the
    // chosen one, which must still exist at CreateFixture.
    b2PolygonShape box;
    b2CircleShape circle;
    b2EdgeShape edge;
    b2FixtureDef fixture;
    const int32_t* g = record.geometry;
    // Stays false for an unknown kind as well, which then ends in the warning and never reaches
    // CreateFixture without a shape.
    bool made = false;
    switch (record.kind) {
    case kFixtureBox:
        // Boxes are scaled to whole pixels, whereas circles and edges keep their fractions.
        made = MakeBox(box, ScaledPixels(g[0], scaleX), ScaledPixels(g[1], scaleY),
                       ScaledPixels(g[2], scaleX), ScaledPixels(g[3], scaleY));
        fixture.shape = &box;
        break;
    case kFixtureCircle: {
        // A mirrored object keeps its circle: the radius is a size.
        const float radius = std::fabs(record.radius * scaleX) * kMetresPerPixel;
        circle.m_radius = radius;
        circle.m_p.Set(float(g[0]) * scaleX * kMetresPerPixel, float(g[1]) * scaleY * kMetresPerPixel);
        // A radius within Box2D's linear slop is too small to collide properly, and a scale that
        // is not finite shows up in the radius or the centre.
        made = std::isfinite(radius) && radius > b2_linearSlop && circle.m_p.IsValid();
        fixture.shape = &circle;
        break;
    }
    case kFixtureEdge: {
        const b2Vec2 a(float(g[0]) * scaleX * kMetresPerPixel, float(g[1]) * scaleY * kMetresPerPixel);
        const b2Vec2 b(float(g[2]) * scaleX * kMetresPerPixel, float(g[3]) * scaleY * kMetresPerPixel);
        // Edge ends closer than the slop count as one point. Comparing squares saves the root.
        made = a.IsValid() && b.IsValid() && b2DistanceSquared(a, b) > b2_linearSlop * b2_linearSlop;
        edge.SetTwoSided(a, b);
        fixture.shape = &edge;
        break;
    }
    default:
        break;
    }
    if (!made) {
        WarnDegenerate(owner);
        return;
    }
    fixture.friction = record.friction;
    fixture.restitution = record.restitution;
    fixture.density = record.density;
    fixture.isSensor = record.sensor;
    // Box2D clones the shape here, so the local shapes may go out of scope.
    body->CreateFixture(&fixture);
}

void AddTileCollisionBoxes(const TMXRenderer& map, const TObjectFixtureRecord& material, b2Body* body,
                           std::vector<TObjectFixtureRecord>& records, const TQelObjRef& owner) {
    // Without a body neither records nor fixtures are made.
    if (!body) return;
    for (const auto& layer : map.layers) {
        // The width divides the tile index below, so it must be at least 1.
        if (layer->width < 1) continue;
        const size_t width = size_t(layer->width);
        // Each tileset scans the whole layer on its own, so a run holds only tiles that this
        // tileset reports as solid.
        for (const auto& tileset : map.tilesets) {
            const std::vector<int32_t>& tiles = layer->tiles;
            for (size_t i = 0; i < tiles.size();) {
                if (!tileset->IsSolid(tiles[i])) {
                    ++i;
                    continue;
                }
                const size_t column = i % width, row = i / width;
                size_t run = 1;
                // A run stops at the end of its row, as continuing would wrap into the next one,
                // and at the end of a tile list whose last row is incomplete.
                while (column + run < width && i + run < tiles.size() && tileset->IsSolid(tiles[i + run]))
                    ++run;
                // Moving on before the range check below matters: its continue would otherwise
                // meet the same run forever.
                i += run;
                // Computed in 64 bits so the range check sees true values. Three solid tiles from
                // column 3 in row 2, 32 pixels square, give x 96, y 64, width 96 and height 32.
                const int64_t x = int64_t(column) * tileset->tileWidth,
                              y = int64_t(row) * tileset->tileHeight;
                const int64_t w = int64_t(run) * tileset->tileWidth;
                // A box beyond the 32-bit pixel range cannot be kept as a record.
                if (x + w > INT32_MAX || y + tileset->tileHeight > INT32_MAX) continue;
                // Friction, restitution, density and the sensor flag come from the material; kind
                // and geometry are overwritten.
                TObjectFixtureRecord record = material;
                record.kind = kFixtureBox;
                record.geometry[0] = int32_t(x);
                record.geometry[1] = int32_t(y);
                record.geometry[2] = int32_t(w);
                record.geometry[3] = tileset->tileHeight;
                // Stored before the fixture is tried and with unscaled geometry, so
                // RescaleObjectBody can rebuild it at another scale.
                records.push_back(record);
                CreateObjectFixture(body, record, 1.0f, 1.0f, owner);
            }
        }
    }
}

void MoveObjectBody(uint32_t entity, const TQelObjRef& object) {
    TEntityRegistry& registry = GetEntityRegistry();
    // During write-back the object's fields are being set from the body, so moving the body in
    // response would feed its own position back to it.
    if (IsPhysicsWriteBackActive() || !registry.Has<EPhysicsBody>(entity)) return;
    b2Body* body = registry.Get<EPhysicsBody>(entity).body;
    if (!body || !IsWorldFree()) return;
    const wxPoint at = object.GetPoint(XmlId::ObjectOffset);
    const float angle = object.GetFloat(XmlId::ObjectRotation);
    // Offset and rotation are set together, since SetTransform replaces both.
    body->SetTransform(b2Vec2(float(at.x) * kMetresPerPixel, float(at.y) * kMetresPerPixel),
                       std::isfinite(angle) ? angle : 0.0f);
}

void RescaleObjectBody(uint32_t entity, const TQelObjRef& object,
                       const std::vector<TObjectFixtureRecord>& records) {
    TEntityRegistry& registry = GetEntityRegistry();
    if (IsPhysicsWriteBackActive() || !registry.Has<EPhysicsBody>(entity)) return;
    b2Body* body = registry.Get<EPhysicsBody>(entity).body;
    if (!body || !IsWorldFree()) return;
    // Destroying a fixture unlinks it from the list, so the head is fetched anew each time until
    // none is left.
    while (b2Fixture* fixture = body->GetFixtureList())
        body->DestroyFixture(fixture);
    const float scaleX = object.GetFloat(XmlId::ObjectScaleX), scaleY = object.GetFloat(XmlId::ObjectScaleY);
    // Scales apply to the unscaled records, so changes do not multiply: scale 2 followed by 3
    // gives three times the size, not six.
    for (const TObjectFixtureRecord& record : records)
        CreateObjectFixture(body, record, scaleX, scaleY, object);
}
