// CurvePointEditing: the edits the curve editors make to a value curve's points. Positions stay
// in ascending order; the first point keeps its position and is never removed.
#pragma once

#include <cstdint>

struct ParticleCurve;

// The number of whole points (position and value).
int32_t CurvePointCount(const ParticleCurve& curve);
// Whether the curve holds the index.
bool HoldsPoint(const ParticleCurve& curve, int32_t index);
// Inserts before the first point with a greater position, or appends; answers the new index.
int32_t InsertCurvePoint(ParticleCurve& curve, float position, float value);
// Gives a point other than the first a new position and lets it pass its neighbours (swapping
// position and value with each); answers its index afterwards.
int32_t MoveCurvePoint(ParticleCurve& curve, int32_t index, float position);
// False for the first point and for an index the curve does not hold.
bool RemoveCurvePoint(ParticleCurve& curve, int32_t index);
