// PolylineTessellator: anti-aliased polylines as triangles: a core band flanked by fade bands
// whose outer edges are transparent. Nearly straight stretches become three strips; stretches
// with real corners get exact joint geometry.
#pragma once

#include <cstdint>

#include "graphics/polylines/TessTypes.h"

// points, colours and weights hold one entry per point, or one entry under the run flags'
// one colour and one weight; style and flags may be null.
void TessPolyline(const TessPoint* points, const TessColor* colors, const double* weights, int32_t count,
                  const StrokeStyle* style, const StrokeRunFlags* flags);
void TessPolyline(const TessPoint* points, const TessColor* colors, const double* weights, int32_t count,
                  const StrokeStyle* style);
// One colour and one weight for every point.
void TessPolyline(const TessPoint* points, const TessColor& color, double weight, int32_t count,
                  const StrokeStyle* style);

// Whether a joint may be drawn by a strip: its direction change (the cosine of the turn) is
// small enough for its weight and the mean length of its two segments.
bool IsSmoothJoint(double cosine, double meanLength, double weight);

// The run builders, for nearly straight runs and for runs with corners.
void TessStripRun(const TessPoint* points, const TessColor* colors, const double* weights, int32_t count,
                  StrokeStyle& style, const StrokeRunFlags& flags);
void TessCornerRun(const TessPoint* points, const TessColor* colors, const double* weights, int32_t count,
                   StrokeStyle& style, const StrokeRunFlags& flags);
