// TAnimationFramePicture: an animation frame as an engine picture.
#pragma once

#include "data/game/AnimationMedia.h"
#include "graphics/pictures/TPictureIO.h"

class TAnimationFramePicture : public AnimationPicture {
public:
    TAnimationFramePicture(const TSprite& sprite, bool hitMask) : picture(sprite, hitMask) {}

    const TSprite& GetSprite() const override { return picture; }
    bool EnsureLoaded() override { return picture.EnsureLoaded(0); }
    void ReleaseTexture() override { picture.ReleaseTexture(); }
    // No background preloader: pictures load when first drawn.
    void QueueForLoading(int32_t) override {}

    TPictureIO picture;
};
