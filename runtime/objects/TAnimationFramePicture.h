// TAnimationFramePicture: an animation frame as an engine picture, read ahead by the picture
// load queue when the renderer runs one.
#pragma once

#include "data/game/AnimationMedia.h"
#include "graphics/pictures/TPictureIO.h"

class TAnimationFramePicture : public AnimationPicture {
public:
    TAnimationFramePicture(const TSprite& sprite, bool hitMask) : picture(sprite, hitMask) {}

    const TSprite& GetSprite() const override { return picture; }
    bool EnsureLoaded() override { return picture.EnsureLoaded(0); }
    void ReleaseTexture() override { picture.ReleaseTexture(); }
    int32_t GetMemorySize() const override { return picture.GetMemorySize(); }
    // To the picture load queue, when there is one, unless loaded or failed; a queued
    // picture takes the new order.
    void QueueForLoading(int32_t loadOrder) override;
    // A picture about to be shown is read before those queued at a higher priority.
    void RaisePriority(int32_t priority);

    TPictureIO picture;
};
