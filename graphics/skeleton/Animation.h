// A named animation: its timelines and its duration (the time of its last key).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "graphics/skeleton/Timeline.h"

namespace spine {

class Animation {
public:
    Animation(std::string name, std::vector<std::unique_ptr<Timeline>> timelines);

    const std::string& getName() const { return name_; }
    float getDuration() const { return duration_; }
    const std::vector<std::unique_ptr<Timeline>>& getTimelines() const { return timelines_; }
    bool hasProperty(int64_t id) const;

    // The time inside the animation for a track time: wrapped when looping (0 for an empty
    // animation), held at the end otherwise.
    float animationTime(float trackTime, bool loop) const;
    // Applies every timeline at the animation time of trackTime.
    void apply(Skeleton& skeleton, float lastTrackTime, float trackTime, bool loop,
               std::vector<const Event*>* events, float alpha) const;

private:
    std::string name_;
    std::vector<std::unique_ptr<Timeline>> timelines_;
    std::vector<int64_t> propertyIds_; // sorted
    float duration_ = 0;
};

} // namespace spine
