// Mix times between pairs of animations, with a default for pairs not set.
#pragma once

#include <map>
#include <string>
#include <utility>

namespace spine {

class Animation;
class SkeletonData;

class AnimationStateData {
public:
    explicit AnimationStateData(const SkeletonData& skeletonData) : skeletonData_(skeletonData) {}

    const SkeletonData& getSkeletonData() const { return skeletonData_; }
    float getDefaultMix() const { return defaultMix_; }
    void setDefaultMix(float seconds) { defaultMix_ = seconds; }
    void setMix(const Animation* from, const Animation* to, float seconds);
    // False when either name is not an animation of the skeleton data.
    bool setMix(const std::string& from, const std::string& to, float seconds);
    float getMix(const Animation* from, const Animation* to) const;

private:
    const SkeletonData& skeletonData_;
    float defaultMix_ = 0;
    std::map<std::pair<const Animation*, const Animation*>, float> mixes_;
};

} // namespace spine
