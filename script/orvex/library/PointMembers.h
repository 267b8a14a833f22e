// Members of point, the pair of 32-bit integers: construction, comparison, component-wise sum
// and difference, scaling by an int or a float in single precision, their compound forms, the
// text form "(x,y)" and the conversion to vec2; x and y are fields at 0 and 4.
#pragma once

#include <cstdint>

class ClassDef;

// A float truncated toward zero; outside the int range (or no number) the smallest int, as the
// processor's conversion gives.
int32_t TruncatePointComponent(float value);

void AddPointMembers(ClassDef& point);
