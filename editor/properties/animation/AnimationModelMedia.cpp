// The model handles and skeleton systems behind the player's animation media.
#include "editor/properties/animation/AnimationModelMedia.h"

#include <algorithm>

#include "graphics/bones/BonesSystem.h"
#include "graphics/models/TModel3D.h"
#include "graphics/models/TModelAnimation.h"
#include "runtime/objects/TBonesSkeleton.h"
#include "runtime/objects/TModelAnimationHandle.h"

namespace {

// The cast gives null both for a null skeleton and for another implementation, so callers need
// only one check.
BonesSystem* SystemOf(const AnimationSkeleton* skeleton) {
    const auto* held = dynamic_cast<const TBonesSkeleton*>(skeleton);
    return held ? &held->GetSystem() : nullptr;
}

} // namespace

// A null or foreign model gives null through the cast. The static cast relies on the model data of
// a TModelAnimationHandle being a TModelAnimation.
TModelAnimation* GetModelHandle(const ModelAnimation* model) {
    const auto* handle = dynamic_cast<const TModelAnimationHandle*>(model);
    return handle ? static_cast<TModelAnimation*>(handle->GetModelData()) : nullptr;
}

std::vector<std::string> GetModelAnimationNames(const ModelAnimation* model) {
    std::vector<std::string> names;
    const TModelAnimation* handle = GetModelHandle(model);
    // A handle can exist while its model does not, so both are checked before the names are read.
    if (!handle || !handle->GetModel()) return names;
    for (const wxString& name : handle->GetModel()->GetAnimationNames())
        names.push_back(WxStringToUtf8(name));
    return names;
}

std::vector<std::string> GetSkeletonFileNames(const AnimationSkeleton* skeleton) {
    std::vector<std::string> names;
    // Each name is taken by value, so changing the separators leaves the skeleton system's own
    // names as they are.
    if (const BonesSystem* system = SystemOf(skeleton))
        for (wxString name : system->GetFileNames()) {
            std::replace(name.begin(), name.end(), u'\\', u'/');
            names.push_back(WxStringToUtf8(name));
        }
    return names;
}

// The file index is handed on as given; only a missing system is caught here, with an empty list.
std::vector<std::string> GetSkeletonAnimationNames(const AnimationSkeleton* skeleton, int32_t file) {
    BonesSystem* system = SystemOf(skeleton);
    return system ? system->GetAnimationNames(file) : std::vector<std::string>();
}
