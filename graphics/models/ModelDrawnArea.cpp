// The covered area of a model's target, from its skinned vertices.
#include "graphics/models/ModelDrawnArea.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/type_ptr.hpp>

// Grows a box around projected vertices, in 0..1 of the target, and turns it into a pixel
// rectangle. AddMesh skins and projects each vertex and hands it to AddPoint; GetRect reads the
// result. A vertex that cannot be projected sets whole, which overrides the box and lasts until
// the next Reset, so Reset must come before a new figure is measured.
void ModelDrawnArea::Reset() {
    empty = true;
    whole = false;
}

void ModelDrawnArea::AddPoint(const glm::vec4& clip) {
    // Negated so that a NaN w also lands here; dividing by a w near or below zero would mirror the
    // point or throw it far off.
    if (!(clip.w > 1e-6f)) {
        whole = true;
        return;
    }
    // Normalised device coordinates to 0..1 of the target, bottom row first like the scissor.
    const float x = (clip.x / clip.w + 1) * 0.5f, y = (clip.y / clip.w + 1) * 0.5f;
    if (!std::isfinite(x) || !std::isfinite(y)) {
        whole = true;
        return;
    }
    // The first point sets all four edges, because Reset leaves the previous box in them.
    if (empty) {
        minX = maxX = x;
        minY = maxY = y;
        empty = false;
        return;
    }
    minX = std::min(minX, x);
    maxX = std::max(maxX, x);
    minY = std::min(minY, y);
    maxY = std::max(maxY, y);
}

void ModelDrawnArea::AddMesh(const std::vector<float>& positions, const std::vector<float>& influences,
                             const float* bones, int32_t boneCount, const glm::mat4& mvp) {
    if (whole) return;
    const size_t vertices = positions.size() / 4;
    // A list with fewer than eight floats per vertex counts as unskinned, so the loop never reads
    // past its end.
    const bool skinned = influences.size() >= vertices * 8 && bones && boneCount > 0;
    for (size_t v = 0; v < vertices; ++v) {
        const glm::vec4 p(positions[v * 4], positions[v * 4 + 1], positions[v * 4 + 2], 1.0f);
        glm::vec4 position = p;
        if (skinned) {
            const float* indices = &influences[v * 8];
            const float* weights = indices + 4;
            // Vertices without bone weights stay where the mesh put them, as in the shaders.
            if (weights[0] + weights[1] + weights[2] + weights[3] >= 0.0001f) {
                position = glm::vec4(0.0f);
                for (int k = 0; k < 4; ++k) {
                    // Keeps the matrix read inside the bones array: with 20 bones, index 25 reads
                    // bone 19.
                    const int32_t bone = std::clamp(int32_t(indices[k]), 0, boneCount - 1);
                    position += (glm::make_mat4(bones + size_t(bone) * 16) * p) * weights[k];
                }
            }
        }
        AddPoint(mvp * position);
        if (whole) return;
    }
}

// Lower edges round down and upper edges up, so partly covered pixels count. With size 1000,
// margin 2 and x from 0.2504 to 0.5, x0 is 250 - 2 = 248 and x1 is 500 + 2 = 502, a width of 254.
TRect ModelDrawnArea::GetRect(int32_t margin, int32_t targetSize) const {
    if (whole) return TRect(0, 0, targetSize, targetSize);
    if (empty) return TRect(0, 0, 0, 0);
    const float size = float(targetSize);
    // Far outside the target counts as its edge; the integer conversion must not overflow.
    auto pixel = [&](float f, bool up) {
        const float p = std::clamp(f * size, -1.0f, size + 1.0f);
        return int32_t(up ? std::ceil(p) : std::floor(p));
    };
    const int32_t x0 = std::max(0, pixel(minX, false) - margin);
    const int32_t y0 = std::max(0, pixel(minY, false) - margin);
    const int32_t x1 = std::min(targetSize, pixel(maxX, true) + margin);
    const int32_t y1 = std::min(targetSize, pixel(maxY, true) + margin);
    // A box wholly beside the target ends up with crossed edges here.
    if (x1 <= x0 || y1 <= y0) return TRect(0, 0, 0, 0);
    return TRect(x0, y0, x1 - x0, y1 - y0);
}

TRect ModelDrawnArea::Unite(const TRect& a, const TRect& b) {
    if (a.width <= 0 || a.height <= 0) return b;
    if (b.width <= 0 || b.height <= 0) return a;
    const int32_t x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    const int32_t x1 = std::max(a.x + a.width, b.x + b.width), y1 = std::max(a.y + a.height, b.y + b.height);
    return TRect(x0, y0, x1 - x0, y1 - y0);
}
