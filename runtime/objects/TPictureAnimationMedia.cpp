// TPictureAnimationMedia: frame pictures, skeletons shared through the skeleton cache and
// models shared through the model registry.
#include "runtime/objects/TPictureAnimationMedia.h"

#include "graphics/bones/BonesSystemCache.h"
#include "graphics/models/TModel3D.h"
#include "graphics/models/TModelAnimation.h"
#include "graphics/models/TModelRegistry.h"
#include "platform/FileFunctions.h"
#include "platform/PathFunctions.h"
#include "runtime/objects/TAnimationFramePicture.h"
#include "runtime/objects/TBonesSkeleton.h"
#include "runtime/objects/TModelAnimationHandle.h"

namespace {

// Wraps engine objects shared through a cache or registry, so that animation code sees only the
// abstract media types. Each load takes the object from its cache or registry and allocates a
// wrapper, and a null there becomes a null result without a wrapper. The release methods undo both
// steps, so a skeleton or model animation has to go back through them.
AnimationSkeleton* HoldSkeleton(BonesSystem* system) {
    return system ? new TBonesSkeleton(*system) : nullptr;
}

} // namespace

std::unique_ptr<AnimationPicture> TPictureAnimationMedia::CreatePicture(const TSprite& sprite,
                                                                        bool keepPixels) {
    return std::make_unique<TAnimationFramePicture>(sprite, keepPixels);
}

ModelAnimation* TPictureAnimationMedia::CreateModelAnimation(const wxString& modelName, const TQelObjRef& owner,
                                                             const TStringList& textures, int32_t animationIndex) {
    TModelRegistry& registry = *TModelRegistry::Get();
    if (!registry.Contains(modelName)) {
        wxString native = modelName;
        MakeNativePath(native);
        FileStat stat;
        GetFileStat(native, stat);
        // The stamp is taken before the load, so a file replaced while it is being read differs
        // from it at the next call.
        const FileStamp stamp{stat.size, stat.modificationTime};
        const auto failed = failedModels.find(modelName);
        if (failed != failedModels.end() && failed->second == stamp) return nullptr;
        if (TModel3D* model = registry.Load(modelName, owner, false)) {
            // Textures are set only by the call that loads the model; for a name already
            // registered the argument has no effect.
            model->SetTexturePaths(TStringList(textures));
            failedModels.erase(modelName);
        } else
            failedModels[modelName] = stamp;
    }
    TModelAnimation* handle = registry.GetAnimation(modelName, animationIndex);
    return handle ? new TModelAnimationHandle(*handle) : nullptr;
}

void TPictureAnimationMedia::ReleaseModelAnimation(ModelAnimation* animation) {
    if (!animation) return;
    // The registry's object is reached through the wrapper, so it must be released before the
    // wrapper is deleted.
    TModelRegistry::Get()->ReleaseAnimation(static_cast<TModelAnimation*>(animation->GetModelData()));
    delete animation;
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
    // The cache is asked by the owner's id here, not by path as in LoadSkeleton.
    return HoldSkeleton(GetBonesSystemCache().LoadById(owner.id, paths));
}

void TPictureAnimationMedia::ReleaseSkeleton(AnimationSkeleton* skeleton) {
    auto* held = static_cast<TBonesSkeleton*>(skeleton);
    if (!held) return;
    // GetSystem reads the wrapper, so this has to come before the delete.
    GetBonesSystemCache().Release(&held->GetSystem());
    delete held;
}
