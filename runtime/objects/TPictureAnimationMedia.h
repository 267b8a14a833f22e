// TPictureAnimationMedia: the animation media of the player: frames are engine pictures. This
// build has no 3D model renderer nor skeleton registry, so model and skeleton requests answer
// null.
#pragma once

#include "data/game/AnimationMedia.h"

class TPictureAnimationMedia : public AnimationMedia {
public:
    std::unique_ptr<AnimationPicture> CreatePicture(const TSprite& sprite, bool keepPixels) override;
    ModelAnimation* CreateModelAnimation(const wxString&, const TQelObjRef&, const TStringList&, int32_t) override;
    void ReleaseModelAnimation(ModelAnimation*) override {}
    AnimationSkeleton* LoadSkeleton(const wxString&) override { return nullptr; }
    AnimationSkeleton* LoadSkeletonFromFiles(const TObjectId&, const TStringList&) override { return nullptr; }
    void ReleaseSkeleton(AnimationSkeleton*) override {}
};
