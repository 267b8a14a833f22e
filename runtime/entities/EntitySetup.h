// Entity set-up from data fields, shared by buttons, items, scene objects, characters,
// interfaces and scenes: hit-test polygons, the local transform and shader, and script
// behaviours from behaviour components.
#pragma once

#include <cstdint>

#include "data/model/TQelObjRef.h"
#include "data/model/ValueOperations.h"

class TShader;

// Gives the entity EInteractable and an EInteractionArea of the border points; nothing for no
// points.
void SetInteractionPolygons(uint32_t entity, const TQelObjRef& object, const TPointList& points);
// Sets or removes RTransforms and the TShader pointer from the fields (-1: no such field).
// The matrix-id field has no effect here.
void ApplyTransformFields(const TQelObjRef& object, uint32_t entity, int32_t rotationField,
                          int32_t rotationCentreField, int32_t scaleXField, int32_t scaleYField,
                          int32_t offsetField, int32_t matrixIdField, int32_t shaderSetField,
                          TShader* shaderOverride);
// The component type of a script behaviour.
constexpr int32_t kBehaviourComponentType = 8;
// The script behaviour of a behaviour component (type 8) with its JSON data, or null.
void* CreateBehaviourFromComponent(const TQelObjRef& owner, const TQelObjRef& component, uint32_t entity);
