// ObjectBodies: the physics body of a scene object and its fixtures, made from the body,
// fixture and tile-map components, moved and rescaled when the object's fields change.
#pragma once

#include <cstdint>
#include <vector>

#include "data/model/TQelObjRef.h"
#include "platform/wxPoint.h"

class TMXRenderer;
class b2Body;

enum TFixtureKind : int32_t { kFixtureBox = 0, kFixtureCircle = 1, kFixtureEdge = 2 };

// One per fixture the object makes; a rescale remakes the fixtures from these unscaled records.
struct TObjectFixtureRecord {
    float friction = 0.2f;
    float restitution = 0;
    float density = 0;
    bool sensor = false;
    int32_t kind = kFixtureBox;
    int32_t geometry[4] = {0, 0, 0, 0}; // box x, y, w, h; circle centre; edge x1, y1, x2, y2
    float radius = 0;                   // circle, pixels
};

struct TBodySettings {
    bool fixedRotation = false, isStatic = false;
    float linearDamping = 0, angularDamping = 0, gravityScale = 1;
};

// Creates the body at the position in pixels and attaches EPhysicsBody; null when the entity
// has a body already or the world is inside its step.
b2Body* CreateObjectBody(uint32_t entity, const wxPoint& position, float rotation,
                         const TBodySettings& settings);
// The fixture of the record, scaled; a shape that would be degenerate is left out with a
// warning naming the object, and the record stays for a later rescale.
void CreateObjectFixture(b2Body* body, const TObjectFixtureRecord& record, float scaleX, float scaleY,
                         const TQelObjRef& owner);
// Appends one box record per run of solid tiles of one tileset in a row, and its fixture when
// there is a body.
void AddTileCollisionBoxes(const TMXRenderer& map, const TObjectFixtureRecord& material, b2Body* body,
                           std::vector<TObjectFixtureRecord>& records, const TQelObjRef& owner);
// Reactions to the object's fields: the offset and rotation move the body, the scales remake
// its fixtures. Nothing while the physics system writes positions back.
void MoveObjectBody(uint32_t entity, const TQelObjRef& object);
void RescaleObjectBody(uint32_t entity, const TQelObjRef& object,
                       const std::vector<TObjectFixtureRecord>& records);
