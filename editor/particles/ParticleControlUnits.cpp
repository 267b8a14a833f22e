/*
 * Shown values lose their fraction: a stored 0.5 rad shows as 28 and would be stored back as about
 * 0.489.
 */
#include "editor/particles/ParticleControlUnits.h"

#include <numbers>

int32_t RadiansShown(float radians) { return int32_t(double(radians) * 180 / std::numbers::pi); }

float RadiansStored(int32_t degrees) { return float(double(degrees) * std::numbers::pi / 180); }

int32_t SecondsShown(double seconds) { return int32_t(seconds * 1000); }

double SecondsStored(int32_t milliseconds) { return double(milliseconds) / 1000; }
