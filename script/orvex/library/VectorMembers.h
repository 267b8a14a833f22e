// Members of vec2, vec3 and vec4, the single-precision vectors: construction, components by
// index (checked), normalising, dot and cross products, reflection, distance, the operators with
// a float or a vector and their compound forms, the "%g" text form, the component count as Len
// and a normalised copy; vec2 adds FromAngle and the conversion to point.
#pragma once

class ClassDef;

void AddVec2Members(ClassDef& vec2);
void AddVec3Members(ClassDef& vec3);
void AddVec4Members(ClassDef& vec4);
// Math.Lerp of the three vector types, each component (1 − f)·a + f·b with f not clamped.
void AddMathVectorMembers(ClassDef& math);
