// DebugGeometrySource: what the debug geometry overlay reads of the running game: the
// interaction areas of entities, the shown scene with its characters, way system, way points
// and action areas, the pointer and the last walk target. The player's source is
// RuntimeGeometrySource; tests give plain data.
#pragma once

#include <cstdint>
#include <vector>

#include "graphics/Matrix3.h"
#include "lua/PolygonGeometry.h"
#include "platform/TRect.h"
#include "platform/wxPoint.h"
#include "platform/wxString.h"

struct DebugInteractionArea {
    int32_t entity = -1;
    wxString name;
    Matrix3 transform;
    // The transform's inverse: it brings the pointer into the area's own coordinates.
    Matrix3 inverse;
    TPolygonList polygons;
    TRect bounds;
    // The position of the interface that holds the entity; (0, 0) for others.
    wxPoint shift;
};

struct DebugCharacter {
    wxPoint position;
    wxPoint destination;
    TPointList path;
};

struct DebugWayPoint {
    int32_t id = 0;
    wxPoint position;
    std::vector<int32_t> linkedIds;
};

// The shown scene as the overlay draws it; the way system and the way points are those of the
// scene's first character.
struct DebugScene {
    wxPoint scroll;
    std::vector<DebugCharacter> characters;
    std::vector<TTriangle> triangles;
    TPolygonList borders;
    std::vector<DebugWayPoint> wayPoints;
    std::vector<TPolygonList> actionAreas;
};

class DebugGeometrySource {
public:
    virtual ~DebugGeometrySource() = default;
    virtual wxPoint GetMousePosition() = 0;
    // Entities with a parent and an interaction area; those of hidden interfaces are left out.
    virtual void CollectInteractionAreas(std::vector<DebugInteractionArea>& areas) = 0;
    // False without a shown scene.
    virtual bool CollectScene(DebugScene& scene) = 0;
    // x is -1 while there is none.
    virtual wxPoint GetLastWalkTarget() = 0;
    // Milliseconds on the blink clock, which starts at its first reading and is never reset.
    virtual int32_t GetBlinkTime() = 0;
};
