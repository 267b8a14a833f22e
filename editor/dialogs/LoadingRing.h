// LoadingRing: the ring of the load/save overlay. While the progress is unknown (0, or 0.99
// and above) three lobes rotate; otherwise an arc from pi - 6.28 x fraction to pi grows.
#pragma once

#include <atomic>
#include <cstdint>

// Set by whoever reads a project while it reads (0 to 1); only the latest value matters.
std::atomic<float>& LoadProgressFraction();

struct LoadingRingParameters {
    float diffuseLoad, time, factor, offset, radius1, radius2;
    float centerX, centerY;
    // The quad the ring is drawn on: 30 x scale beyond the 256 x 256 square on every side.
    float left, top, right, bottom;
};

// The square's top-left corner in window pixels, the UI scale and the tick count in ms.
LoadingRingParameters ComputeLoadingRing(float fraction, float x, float y, float scale, uint32_t ticks);

// Draws the ring with the ring program through the graphics device, projected onto a
// target of the given size.
void DrawLoadingRing(const LoadingRingParameters& ring, float targetWidth, float targetHeight);
