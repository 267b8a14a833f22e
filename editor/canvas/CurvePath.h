// CurvePath: the path a curve object makes the game follow, sampled for drawing at about one
// sample per given distance, by the runtime's own curve evaluation.
#pragma once

#include <cstdint>
#include <vector>

#include "data/game/CatmullRomSpline.h"

// A segment never gets more samples than this, however small the spacing (a high zoom).
inline constexpr int32_t kMaxCurveSamplesPerSegment = 256;

// Empty when the points are too few for the curve to have a segment.
std::vector<CurvePoint> SampleCurvePath(int32_t type, const std::vector<CurvePoint>& points, float spacing);
