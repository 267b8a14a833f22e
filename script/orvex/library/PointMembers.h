// Members of point, the pair of 32-bit integers: construction, comparison, component-wise sum
// and difference, scaling by an int or a float in single precision, their compound forms, the
// text form "(x,y)" and the conversion to vec2; x and y are fields at 0 and 4.
#pragma once

class ClassDef;

void AddPointMembers(ClassDef& point);
