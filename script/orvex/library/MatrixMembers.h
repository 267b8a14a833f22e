// Members of mat3 and mat4, the single-precision matrices. mat4 is column-major with the OpenGL
// conventions (M·v, clip depth −1..1): identity, scale, translation, axis rotation, perspective,
// look-at, the renderer's orthographic projection, columns by (checked) index, products with
// vectors and matrices, sums, division by the inverse, compound forms and the 2D part as mat3.
// mat3 keeps its own storage positions: Translate puts x and y into m[2] and m[5].
#pragma once

class ClassDef;

void AddMat3Members(ClassDef& mat3);
void AddMat4Members(ClassDef& mat4);
