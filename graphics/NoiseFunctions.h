// NoiseFunctions: deterministic smooth noise without a seed: improved gradient noise in one
// to four dimensions (and its tileable form, one integer period per coordinate) and simplex
// noise in one and two dimensions. Stateless; safe to call from drawing code.
#pragma once

#include <cstdint>

float PerlinNoise1(float x);
float PerlinNoise2(float x, float y);
float PerlinNoise3(float x, float y, float z);
float PerlinNoise4(float x, float y, float z, float w);
// A period of 0 or less leaves its coordinate untiled.
float PeriodicPerlinNoise1(float x, int32_t px);
float PeriodicPerlinNoise2(float x, float y, int32_t px, int32_t py);
float PeriodicPerlinNoise3(float x, float y, float z, int32_t px, int32_t py, int32_t pz);
float PeriodicPerlinNoise4(float x, float y, float z, float w, int32_t px, int32_t py, int32_t pz,
                           int32_t pw);
float SimplexNoise1(float x);
float SimplexNoise2(float x, float y);
