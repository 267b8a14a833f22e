// Members of Color, RGBA in floats: construction from channels or a packed int, copies,
// clamped interpolation, HSV in both directions, White and Black, and the packed Int form.
#pragma once

class ClassDef;

void AddColorMembers(ClassDef& color);
