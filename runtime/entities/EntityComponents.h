// The entity and render components of runtime entities that the entity layer itself knows.
// Tags are empty structs; pointer components are stored as plain pointers.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "data/model/PolygonFunctions.h"
#include "platform/TRect.h"
#include "platform/wxPoint.h"

class EComponent;
class TGText;
class TShader;
class b2Body;

// Hierarchy and draw order; every entity has one.
struct EParent {
    int32_t parent = -1;
    int32_t depth = 0;
    float zOrder = -1.0f;
};

struct EActive {};
struct ERenderable {};
struct ECharacterOnScene {};
struct EInteractable {};
struct EInteractWithAnimation {};
struct EPlaceholder {};
struct RLightmapAffected {};
struct RObjBehRender {};

// Border polygons for hit-testing; the polygon set is owned (deleted by the destroy hook).
struct EInteractionArea {
    TPolygonSet* polygons = nullptr;
    TRect bounds;
};

struct EWalkPosition {
    int32_t x = 0;
    int32_t y = 0;
};

struct ESnoopField {
    int32_t animationField = -1;
    int32_t positionField = -1;
};

// Metres and radians; the body is destroyed by the destroy hook.
struct EPhysicsBody {
    b2Body* body = nullptr;
    float x = 0, y = 0, previousX = 0, previousY = 0, angle = 0, previousAngle = 0;
};

struct EventReceiver {
    int32_t row;
    EComponent* receiver;
};
using EEvents = std::vector<EventReceiver>;

// The runtime object of each class behind the entity, by object-kind number.
using EComponents = std::unordered_map<int32_t, void*>;

// Local transform on top of the parent's; a pivot of -1 is the picture centre.
struct RTransforms {
    float offsetX = 0, offsetY = 0;
    float scaleX = 1, scaleY = 1;
    float rotation = 0;
    int32_t pivotX = -1, pivotY = -1;
};

struct RText {
    TGText* text = nullptr;
};
