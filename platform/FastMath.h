// FastMath: quick approximations of angle functions for geometry that runs every frame.
#pragma once

// The angle of (x, y) in radians from a cubic arctangent approximation. Steep directions
// (|y| > |x|) come out a full turn away from the usual arctangent, an exactly vertical one as
// +-2*pi; scripts receive the value unchanged, so it is not reduced to one turn.
float FastAtan2(float y, float x);
