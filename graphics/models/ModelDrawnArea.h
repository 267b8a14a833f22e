// ModelDrawnArea: the pixels of a model's target that its skinned meshes can cover, found on
// the processor the way the vertex shaders place the vertices, so that the effect passes over
// the whole target can be limited to the figure and its outline.
#pragma once

#include <cstdint>
#include <vector>

#include <glm/mat4x4.hpp>

#include "platform/TRect.h"

class ModelDrawnArea {
public:
    // Nothing drawn yet.
    void Reset();
    // Adds the mesh's vertices (four floats each), skinned by four bone indices and four weights
    // per vertex (none: unskinned) over the bones' column-major matrices, then projected by mvp.
    void AddMesh(const std::vector<float>& positions, const std::vector<float>& influences, const float* bones,
                 int32_t boneCount, const glm::mat4& mvp);
    // A vertex in clip coordinates.
    void AddPoint(const glm::vec4& clip);
    // The covered pixels grown by margin on each side, within the target of the size; the whole
    // target when a vertex lies behind the eye, an empty rectangle when nothing was added.
    TRect GetRect(int32_t margin, int32_t targetSize) const;

    // The smallest rectangle holding both; an empty one adds nothing.
    static TRect Unite(const TRect& a, const TRect& b);

private:
    float minX = 0, minY = 0, maxX = 0, maxY = 0;
    bool empty = true;
    bool whole = false;
};
