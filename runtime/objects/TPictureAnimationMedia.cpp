// TPictureAnimationMedia: frame pictures, and skeletons shared through the skeleton cache.
#include "runtime/objects/TPictureAnimationMedia.h"

#include "graphics/bones/BonesSystemCache.h"
#include "runtime/objects/TAnimationFramePicture.h"
#include "runtime/objects/TBonesSkeleton.h"

namespace {

AnimationSkeleton* HoldSkeleton(BonesSystem* system) {
    return system ? new TBonesSkeleton(*system) : nullptr;
}

} // namespace

std::unique_ptr<AnimationPicture> TPictureAnimationMedia::CreatePicture(const TSprite& sprite,
                                                                        bool keepPixels) {
    return std::make_unique<TAnimationFramePicture>(sprite, keepPixels);
}

ModelAnimation* TPictureAnimationMedia::CreateModelAnimation(const wxString&, const TQelObjRef&,
                                                             const TStringList&, int32_t) {
    return nullptr;
}

AnimationSkeleton* TPictureAnimationMedia::LoadSkeleton(const wxString& path) {
    return HoldSkeleton(GetBonesSystemCache().LoadByPath(path));
}

AnimationSkeleton* TPictureAnimationMedia::LoadSkeletonFromFiles(const TObjectId& owner,
                                                                 const TStringList& files) {
    std::vector<wxString> paths;
    paths.reserve(files.size());
    for (const TUtf8String& file : files)
        paths.push_back(file.ToWxString());
    return HoldSkeleton(GetBonesSystemCache().LoadById(owner.id, paths));
}

void TPictureAnimationMedia::ReleaseSkeleton(AnimationSkeleton* skeleton) {
    auto* held = static_cast<TBonesSkeleton*>(skeleton);
    if (!held) return;
    GetBonesSystemCache().Release(&held->GetSystem());
    delete held;
}
