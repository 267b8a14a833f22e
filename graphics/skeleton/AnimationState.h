// Plays animations on track 0: the current entry, the entry it is mixing from and the
// entries queued after it. Only track 0 exists; other track numbers are refused (null).
#pragma once

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "graphics/skeleton/Timeline.h"

namespace spine {

class Animation;
class AnimationStateData;
class Skeleton;

class TrackEntry {
public:
    TrackEntry(const Animation& animation, bool loop) : animation_(animation), loop_(loop) {}
    const Animation& getAnimation() const { return animation_; }
    bool getLoop() const { return loop_; }
    void setLoop(bool loop) { loop_ = loop; }
    float getTrackTime() const { return trackTime_; }
    void setTrackTime(float time) { trackTime_ = time; }
    // The animation's duration: where a looping entry wraps and a queued one takes over.
    float getAnimationEnd() const;
    float getAnimationTime() const;
    float getMixDuration() const { return mixDuration_; }
    void setMixDuration(float seconds) { mixDuration_ = seconds; }
    float getMixTime() const { return mixTime_; }
    float getDelay() const { return delay_; }

private:
    friend class AnimationState;
    const Animation& animation_;
    bool loop_;
    float trackTime_ = 0, lastTrackTime_ = -1, mixTime_ = 0, mixDuration_ = 0, delay_ = 0;
};

class AnimationState {
public:
    explicit AnimationState(const AnimationStateData& data) : data_(data) {}

    const AnimationStateData& getData() const { return data_; }
    // Replaces the track's entries; the old current entry is mixed out over the pair's mix time.
    TrackEntry* setAnimation(int track, const Animation& animation, bool loop);
    TrackEntry* setAnimation(int track, const std::string& name, bool loop);
    // Queues an entry that starts `delay` seconds after the one before it starts; a delay of
    // 0 or less counts from that entry's end, less the mix time.
    TrackEntry* addAnimation(int track, const Animation& animation, bool loop, float delay);
    TrackEntry* getCurrent(int track) const { return track == 0 ? current_.get() : nullptr; }
    void clearTracks();

    // Advances the entries by delta seconds (times never go below 0).
    void update(float delta);
    // Poses the skeleton on top of its current pose; false without an entry.
    bool apply(Skeleton& skeleton);
    // Events fired by the last apply.
    const std::vector<const Event*>& getEvents() const { return events_; }

private:
    void start(std::unique_ptr<TrackEntry> entry);

    const AnimationStateData& data_;
    std::unique_ptr<TrackEntry> current_, mixingFrom_;
    std::deque<std::unique_ptr<TrackEntry>> queue_;
    std::vector<const Event*> events_;
    std::vector<int64_t> propertyIds_; // scratch, kept to spare an allocation per frame
};

} // namespace spine
