// ParticleControlUnits: how the particle editor's spinners show the system's values: angles in
// whole degrees, times in whole milliseconds, each shown value truncated toward zero.
#pragma once

#include <cstdint>

int32_t RadiansShown(float radians);
float RadiansStored(int32_t degrees);
int32_t SecondsShown(double seconds);
double SecondsStored(int32_t milliseconds);
