// Lookups by name in a skeleton's setup data.
#include "graphics/skeleton/SkeletonData.h"

namespace spine {

namespace {

// Finds setup entries by name with linear scans that return the first match, or null when there is
// none. Bones, slots and events share one template over their name field, while skins and
// animations are compared through getName. The results stay owned by the SkeletonData and must not
// outlive it.
template <class T> T* findNamedData(const std::vector<std::unique_ptr<T>>& items, const std::string& name) {
    for (const auto& item : items)
        if (item->name == name) return item.get();
    return nullptr;
}

} // namespace

BoneData* SkeletonData::findBone(const std::string& name) const {
    return findNamedData(bones, name);
}
SlotData* SkeletonData::findSlot(const std::string& name) const {
    return findNamedData(slots, name);
}
EventData* SkeletonData::findEvent(const std::string& name) const {
    return findNamedData(events, name);
}

Skin* SkeletonData::findSkin(const std::string& name) const {
    for (const auto& skin : skins)
        if (skin->getName() == name) return skin.get();
    return nullptr;
}

Animation* SkeletonData::findAnimation(const std::string& name) const {
    for (const auto& animation : animations)
        if (animation->getName() == name) return animation.get();
    return nullptr;
}

} // namespace spine
