// ModelClearedArea: what of one of a model's targets may hold drawn pixels since its last
// clear, so that the next clear need only cover that part: the rest still holds the clear
// colour (and the clear depth), pixel for pixel as a clear of the whole target leaves it.
#pragma once

#include <cstdint>

#include "platform/TRect.h"

class TGraphicsSubSystem;

class ModelClearedArea {
public:
    explicit ModelClearedArea(int32_t targetSize) : size(targetSize) { Forget(); }

    // The target is new or was drawn into by unknown means: everything may be drawn.
    void Forget();
    // Draws (colour, and depth where the target has depth) reached into the rectangle, lower-left origin.
    void Add(const TRect& drawn);
    // Clears the colour, and the depth when asked, with the device's clear colour, as a clear of
    // the whole target would; leaves the scissor test off.
    void Clear(TGraphicsSubSystem& device, bool depth);

private:
    bool IsWhole(const TRect& r) const { return r.x <= 0 && r.y <= 0 && r.width >= size && r.height >= size; }

    int32_t size;
    TRect colour, depthArea;
    // The colour the untouched pixels hold; meaningless while colour is whole.
    float clearedWith[4] = {0, 0, 0, 0};
};
