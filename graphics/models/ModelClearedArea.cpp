// The part of a model target that a clear must cover.
#include "graphics/models/ModelClearedArea.h"

#include <algorithm>

#include "graphics/TGraphicsSubSystem.h"
#include "graphics/models/ModelDrawnArea.h"

void ModelClearedArea::Forget() {
    colour = TRect(0, 0, size, size);
    depthArea = colour;
}

void ModelClearedArea::Add(const TRect& drawn) {
    colour = ModelDrawnArea::Unite(colour, drawn);
    depthArea = ModelDrawnArea::Unite(depthArea, drawn);
}

void ModelClearedArea::Clear(TGraphicsSubSystem& device, bool depth) {
    const float* with = device.GetClearColor();
    // Untouched pixels of another colour must be cleared as well.
    if (!std::equal(with, with + 4, clearedWith)) colour = TRect(0, 0, size, size);
    const TRect area = depth ? ModelDrawnArea::Unite(colour, depthArea) : colour;
    if (IsWhole(area)) {
        device.Clear(depth);
    } else if (area.width > 0 && area.height > 0) {
        device.EnableScissor(area.x, area.y, area.width, area.height);
        device.Clear(depth);
        device.DisableScissor();
    }
    std::copy(with, with + 4, clearedWith);
    colour = TRect(0, 0, 0, 0);
    if (depth) depthArea = TRect(0, 0, 0, 0);
}
