// TPictureAnimationMedia: the animation media of the player: frames are engine pictures,
// skeletons come from the process-wide skeleton cache and 3D models from the model registry.
#pragma once

#include <unordered_map>

#include "data/game/AnimationMedia.h"

class TPictureAnimationMedia : public AnimationMedia {
public:
    std::unique_ptr<AnimationPicture> CreatePicture(const TSprite& sprite, bool keepPixels) override;
    ModelAnimation* CreateModelAnimation(const wxString&, const TQelObjRef&, const TStringList&,
                                         int32_t) override;
    void ReleaseModelAnimation(ModelAnimation* animation) override;
    // Null when the file cannot be read or is no skeleton.
    AnimationSkeleton* LoadSkeleton(const wxString& path) override;
    AnimationSkeleton* LoadSkeletonFromFiles(const TObjectId& owner, const TStringList& files) override;
    void ReleaseSkeleton(AnimationSkeleton* skeleton) override;

private:
    // Size and modification time of a model file that failed to load: animations ask for their
    // model each time they start, often every frame, so such a file is read (and its failure
    // logged) again only once it has changed.
    struct FileStamp {
        int64_t size = 0;
        int64_t modificationTime = 0;
        bool operator==(const FileStamp&) const = default;
    };
    std::unordered_map<wxString, FileStamp> failedModels;
};
