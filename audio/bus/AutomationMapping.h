// Turning an automation's current value into the value it applies.
#pragma once

#include <vector>

#include "audio/bus/BusRecords.h"

namespace soundengine {

// Piecewise linear through ascending keys, extrapolated below the first key, held beyond
// the last; 0 for an empty curve.
float EvaluateCurve(const std::vector<float>& keys, const std::vector<float>& values, float x);

// 0 curve, 1 dB, 2 1:1, 3 1:1 power, 4 100:1, 5 1:100; any other mapping passes the value.
float MapAutomation(const Automation& automation);

// The current value of a value object: ValueFloat, 0 for an empty reference.
float ReadValueFloat(const TQelObjRef& value);

} // namespace soundengine
