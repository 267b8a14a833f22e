// Track 0 playback. While mixing, the old entry is applied first, fully where the new one
// keys the same property (so the new one blends from it) and fading out elsewhere; the new
// entry is then applied with the mix percent.
#include "graphics/skeleton/AnimationState.h"

#include <algorithm>

#include "graphics/skeleton/Animation.h"
#include "graphics/skeleton/AnimationStateData.h"
#include "graphics/skeleton/SkeletonData.h"

namespace spine {

// Plays one track frame by frame: setAnimation and addAnimation hand in entries, update moves
// their clocks and promotes queued ones, and apply poses the skeleton from those clocks. Every
// entry becomes current through start, which decides whether the old one stays as the mixing
// source. The state owns its entries, so a returned pointer is valid only until that entry is
// replaced, mixed out or cleared.
float TrackEntry::getAnimationEnd() const {
    return animation_.getDuration();
}
float TrackEntry::getAnimationTime() const {
    return animation_.animationTime(trackTime_, loop_);
}

void AnimationState::start(std::unique_ptr<TrackEntry> entry) {
    if (current_) {
        // Both animations must be read here, as the next line may move current_ away. An entry
        // with nothing before it skips this and keeps a mix duration of 0.
        entry->mixDuration_ = data_.getMix(&current_->getAnimation(), &entry->getAnimation());
        if (entry->mixDuration_ > 0) mixingFrom_ = std::move(current_);
    }
    if (!mixingFrom_ || entry->mixDuration_ <= 0) mixingFrom_.reset();
    current_ = std::move(entry);
}

TrackEntry* AnimationState::setAnimation(int track, const Animation& animation, bool loop) {
    if (track != 0) return nullptr;
    queue_.clear();
    // Only one source is kept: if A is still mixing into B when C is set, A is dropped at once and
    // B becomes the source.
    mixingFrom_.reset();
    start(std::make_unique<TrackEntry>(animation, loop));
    return current_.get();
}

TrackEntry* AnimationState::setAnimation(int track, const std::string& name, bool loop) {
    const Animation* animation = data_.getSkeletonData().findAnimation(name);
    return animation ? setAnimation(track, *animation, loop) : nullptr;
}

TrackEntry* AnimationState::addAnimation(int track, const Animation& animation, bool loop, float delay) {
    if (track != 0) return nullptr;
    const TrackEntry* last = !queue_.empty() ? queue_.back().get() : current_.get();
    if (!last) return setAnimation(track, animation, loop);
    auto entry = std::make_unique<TrackEntry>(animation, loop);
    // With a last entry of 2 s and a mix of 0.5 s, a delay of 0 becomes 1.5, so the mix ends as
    // the old animation does. A delay of -3 would give -1.5 and is raised to 0.
    if (delay <= 0)
        delay =
            std::max(0.0f, delay + last->getAnimationEnd() - data_.getMix(&last->getAnimation(), &animation));
    entry->delay_ = delay;
    queue_.push_back(std::move(entry));
    return queue_.back().get();
}

void AnimationState::clearTracks() {
    current_.reset();
    mixingFrom_.reset();
    queue_.clear();
}

void AnimationState::update(float delta) {
    if (!current_) return;
    const auto advance = [delta](float& time) { time = std::max(0.0f, time + delta); };
    advance(current_->trackTime_);
    if (mixingFrom_) {
        advance(mixingFrom_->trackTime_);
        advance(current_->mixTime_);
        if (current_->mixTime_ >= current_->mixDuration_) mixingFrom_.reset();
    }
    // Queued entries start when their delay has run on the entry before them.
    while (!queue_.empty() && current_->trackTime_ >= queue_.front()->delay_) {
        // Time past the delay is carried over: at track time 1.6 with a delay of 1.5 the next
        // entry starts at 0.1. One long step can so pass through several short entries.
        const float overshoot = current_->trackTime_ - queue_.front()->delay_;
        std::unique_ptr<TrackEntry> next = std::move(queue_.front());
        queue_.pop_front();
        mixingFrom_.reset();
        start(std::move(next));
        current_->trackTime_ = overshoot;
        // The mix has been running for the overshoot too; the cap stops it at fully mixed in.
        if (mixingFrom_) current_->mixTime_ = std::min(overshoot, current_->mixDuration_);
    }
}

bool AnimationState::apply(Skeleton& skeleton) {
    events_.clear();
    if (!current_) return false;
    float mix = 1;
    if (mixingFrom_) {
        mix = std::min(1.0f, current_->mixTime_ / current_->mixDuration_);
        const Animation& from = mixingFrom_->getAnimation();
        const Animation& to = current_->getAnimation();
        const float time = mixingFrom_->getAnimationTime();
        std::vector<int64_t>& ids = propertyIds_;
        for (const auto& timeline : from.getTimelines()) {
            // Discrete timelines of the outgoing entry are left out, and the rest get no event
            // list, so only the current entry reports events.
            if (timeline->isDiscrete()) continue;
            ids.clear();
            timeline->addPropertyIds(ids);
            // At mix 0.25 a timeline whose properties are all keyed by the new animation is
            // applied at 1, any other at 0.75.
            const bool held =
                std::all_of(ids.begin(), ids.end(), [&](int64_t id) { return to.hasProperty(id); });
            timeline->apply(skeleton, time, time, nullptr, held ? 1 : 1 - mix);
        }
    }
    TrackEntry& entry = *current_;
    entry.getAnimation().apply(skeleton, entry.lastTrackTime_, entry.trackTime_, entry.loop_, &events_, mix);
    // Moved on only after the call, which needs the old value as the start of the span just
    // played.
    entry.lastTrackTime_ = entry.trackTime_;
    return true;
}

} // namespace spine
