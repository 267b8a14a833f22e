// Animation duration, looping and applying.
#include "graphics/skeleton/Animation.h"

#include <algorithm>
#include <cmath>

namespace spine {

// The duration is that of the longest timeline, or 0 without timelines. The ids are sorted because
// hasProperty uses a binary search.
Animation::Animation(std::string name, std::vector<std::unique_ptr<Timeline>> timelines)
    : name_(std::move(name)), timelines_(std::move(timelines)) {
    for (const auto& timeline : timelines_) {
        duration_ = std::max(duration_, timeline->getDuration());
        timeline->addPropertyIds(propertyIds_);
    }
    std::sort(propertyIds_.begin(), propertyIds_.end());
}

bool Animation::hasProperty(int64_t id) const {
    return std::binary_search(propertyIds_.begin(), propertyIds_.end(), id);
}

// With a duration of 2, a looping track time of 5 gives 1, and -0.5 gives 1.5, since fmod keeps
// the sign.
float Animation::animationTime(float trackTime, bool loop) const {
    if (!loop) return std::min(trackTime, duration_);
    if (duration_ <= 0) return 0;
    const float time = std::fmod(trackTime, duration_);
    return time < 0 ? time + duration_ : time;
}

void Animation::apply(Skeleton& skeleton, float lastTrackTime, float trackTime, bool loop,
                      std::vector<const Event*>* events, float alpha) const {
    const float time = animationTime(trackTime, loop);
    // A negative last time stays -1 instead of being wrapped into the loop. After a wrap, lastTime
    // can be greater than time: 1.9 to 2.1 with a duration of 2 gives 1.9 and 0.1.
    const float lastTime = lastTrackTime < 0 ? -1 : animationTime(lastTrackTime, loop);
    for (const auto& timeline : timelines_)
        timeline->apply(skeleton, lastTime, time, events, alpha);
}

} // namespace spine
