// Mix-time table.
#include "graphics/skeleton/AnimationStateData.h"

#include "graphics/skeleton/SkeletonData.h"

namespace spine {

// Keeps mix seconds by ordered pair of animation pointers, so A to B and B to A are set
// separately, and the overload taking names stores nothing unless both are found.
void AnimationStateData::setMix(const Animation* from, const Animation* to, float seconds) {
    mixes_[{from, to}] = seconds;
}

bool AnimationStateData::setMix(const std::string& from, const std::string& to, float seconds) {
    const Animation* fromAnimation = skeletonData_.findAnimation(from);
    const Animation* toAnimation = skeletonData_.findAnimation(to);
    if (!fromAnimation || !toAnimation) return false;
    setMix(fromAnimation, toAnimation, seconds);
    return true;
}

float AnimationStateData::getMix(const Animation* from, const Animation* to) const {
    const auto found = mixes_.find({from, to});
    // A stored 0 counts as set and wins over the default.
    return found == mixes_.end() ? defaultMix_ : found->second;
}

} // namespace spine
