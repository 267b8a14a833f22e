// BonesPicture: the drawing record that an atlas page or a loader-made attachment carries as
// its renderer object: its picture and the buffer pairs its meshes draw from.
#pragma once

#include <memory>
#include <vector>

#include "graphics/TBuffer.h"
#include "graphics/pictures/TPictureIO.h"

struct BonesPicture {
    explicit BonesPicture(const TSprite& sprite) : picture(sprite, false) {}

    TPictureIO picture;
    // Pairwise by position: mesh m of a draw call uses pair m.
    std::vector<std::unique_ptr<TBuffer>> vertexBuffers;
    std::vector<std::unique_ptr<TBuffer>> indexBuffers;
    // The picture could not be loaded and that was logged; it is not logged again.
    bool missingReported = false;
};

// The renderer-object dispose callback: deletes the record with its picture and buffers.
void DisposeBonesPicture(void* record);
