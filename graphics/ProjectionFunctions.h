// The projections and view matrices handed to shaders.
#pragma once

#include "graphics/Matrix4.h"

// Orthographic projection, adjusted by the current back end's half-pixel and flip flags.
Matrix4 MakeOrthoProjection(float left, float right, float bottom, float top);
Matrix4 MakePerspectiveProjection(float nearPlane, float farPlane, float width, float height);
Matrix4 MakePerspectiveProjectionUniform(float nearPlane, float farPlane, float extent);
// d is a unit direction.
Matrix4 MakeLookAtMatrix(const Vector3& direction, const Vector3& up);
Matrix4 MakeLookAtMatrixFromAngles(float azimuth, float polar, const Vector3& up);
