// The random bus: scheduling, picking without recent repeats, and mixing with fade-outs.
#include "audio/bus/RandomBus.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <unordered_map>

#include <rapidjson/document.h>

#include "audio/bus/MixBus.h"
#include "audio/bus/RandomFloat.h"

namespace soundengine {

namespace {
// Outlives the buses so that "don't repeat" and sequences hold across restarts of a sound;
// buses on the audio and the main thread reach it, hence the lock.
std::mutex historyLock;
// Keyed by object id. Each list runs from the oldest pick to the newest, so back() is the latest
// one.
std::unordered_map<uint32_t, std::vector<int32_t>> pickHistory;
} // namespace

// Returns a copy made under the lock, so the caller can read it while buses keep picking. An
// unknown id gives an empty list and adds no entry.
std::vector<int32_t> PickHistoryOf(uint32_t objectId) {
    std::lock_guard<std::mutex> guard(historyLock);
    const auto found = pickHistory.find(objectId);
    return found == pickHistory.end() ? std::vector<int32_t>() : found->second;
}

void ClearPickHistory() {
    std::lock_guard<std::mutex> guard(historyLock);
    pickHistory.clear();
}

// Drops the clones newest first while the members of this bus, which the clones point to as their
// parent, still exist.
RandomBus::~RandomBus() {
    while (!playing.empty())
        playing.pop_back();
}

void RandomBus::SaveSettings(JsonValue& object, LinkedObjects& linked, JsonAllocator& allocator) const {
    AddString(object, "type", "random", allocator);
    AudioBus::SaveSettings(object, linked, allocator);
    AddInt(object, "random", random ? 1 : 0, allocator);
    AddInt(object, "continuous", continuous ? 1 : 0, allocator);
    AddInt(object, "ctype", continuousType, allocator);
    AddFloat(object, "cdelay", continuousDelay, allocator);
    AddFloat(object, "jitter", delayJitter, allocator);
    AddFloat(object, "delay", initialDelay, allocator);
    AddFloat(object, "pitchr", pitchRandomization, allocator);
    AddFloat(object, "volr", volumeRandomization, allocator);
    AddInt(object, "dontrp", dontRepeat, allocator);
}

// Without the "random" key all fields keep their current values. "jitter" and "pitchr" are tested
// on their own, and "volr" and "dontrp" are read only together with "pitchr".
void RandomBus::LoadSettings(const JsonValue& object, const LinkedObjects& linked, TQuelvarine* project) {
    AudioBus::LoadSettings(object, linked, project);
    if (FindMember(object, "random")) {
        random = ReadInt(object, "random", 0) == 1;
        continuous = ReadInt(object, "continuous", 0) == 1;
        continuousType = ReadInt(object, "ctype", 0);
        continuousDelay = ReadDouble(object, "cdelay", 0);
        if (FindMember(object, "jitter")) delayJitter = ReadDouble(object, "jitter", 0);
        initialDelay = ReadDouble(object, "delay", 0);
        if (FindMember(object, "pitchr")) {
            pitchRandomization = ReadDouble(object, "pitchr", 0);
            volumeRandomization = ReadDouble(object, "volr", 0);
            dontRepeat = ReadInt(object, "dontrp", 0);
        }
    }
    timer = 0;
}

// Copies settings only. startPending, timer and playing keep their initial values, so the copy
// starts from its own beginning.
std::unique_ptr<AudioBus> RandomBus::Clone() const {
    auto copy = std::make_unique<RandomBus>();
    copy->random = random;
    copy->continuous = continuous;
    copy->continuousType = continuousType;
    copy->continuousDelay = continuousDelay;
    copy->initialDelay = initialDelay;
    copy->delayJitter = delayJitter;
    copy->dontRepeat = dontRepeat;
    copy->pitchRandomization = pitchRandomization;
    copy->volumeRandomization = volumeRandomization;
    CopyBusSettings(*copy, *this);
    return copy;
}

// Refreshes only the sounding clones. The children are templates, and PickNextChild updates each
// new clone itself.
void RandomBus::UpdateValues() {
    for (const std::unique_ptr<AudioBus>& clone : playing)
        clone->UpdateValues();
}

// Chooses an index under the history lock, records it, then clones that child to the back of
// playing, which makes it the current one. Without clear the older clones stay and Render fades
// them out.
void RandomBus::PickNextChild(bool clear) {
    if (clear)
        while (!playing.empty())
            playing.pop_back();
    const int32_t count = static_cast<int32_t>(children.size());
    if (count == 0) return;
    // At least one child has to stay outside the history, or the redraw loop below would never
    // end. With 3 children a setting of 5 becomes 2.
    if (dontRepeat >= count) dontRepeat = count - 1;
    int32_t c;
    {
        std::lock_guard<std::mutex> guard(historyLock);
        std::vector<int32_t>& history = pickHistory[objectId];
        if (random) {
            // The small reduction keeps the truncated draw below count even after float rounding:
            // with 4 children the limit is 3.999, giving 0 to 3.
            c = static_cast<int32_t>(RandomFloat(static_cast<float>(count) - 0.001f));
            const size_t keep = static_cast<size_t>(std::max(dontRepeat, 0));
            // Only the newest picks block a redraw. With keep 2, a history of 2, 0, 1 shrinks to
            // 0, 1; with keep 0 it empties and repeats are allowed.
            if (history.size() > keep) history.erase(history.begin(), history.end() - static_cast<std::ptrdiff_t>(keep));
            while (std::find(history.begin(), history.end(), c) != history.end())
                c = static_cast<int32_t>(RandomFloat(static_cast<float>(count) - 0.001f));
        } else {
            // In fixed order one entry is enough to remember the place. After the last of 3
            // children this gives 3, which the range check below turns back into 0.
            c = history.empty() ? 0 : history.back() + 1;
            history.clear();
        }
        // The history may come from a bus of this id with more children.
        if (c < 0 || c >= count) c = 0;
        history.push_back(c);
    }
    // The pick is already recorded here, so an empty slot is passed over by the next pick in a
    // sequence.
    if (!children[c]) return;
    std::unique_ptr<AudioBus> clone = children[c]->Clone();
    if (!clone) return;
    clone->parent = this;
    clone->UpdateValues();
    // Restarts the fade-out for the clones that have just stopped being the current one.
    fadeTimer = 0;
    // The draw lies between -1 and 1: with a range of 200, a draw of 1.5 gives a pitch of 100. The
    // volume draw below can only lower the level, so a range of 6 gives 0 down to -6 dB.
    if (pitchRandomization != 0)
        clone->pitch = static_cast<float>((RandomFloat(2) - 1) * pitchRandomization);
    if (volumeRandomization != 0) clone->volume = static_cast<float>(-RandomFloat(1) * volumeRandomization);
    playing.push_back(std::move(clone));
}

// Decides first whether a new child is due, then mixes every clone in playing. The result tells
// the caller how many values were produced, and fewer than asked means the sound has ended.
int32_t RandomBus::Render(float* output, int32_t count) {
    if (children.empty()) return 0;
    count = std::min(count, 2048);
    UpdateEffective();
    // Seconds covered by the block, at two values per frame: 2048 values are 1024 frames, about
    // 0.023 s.
    const double dt = count * 0.5 / 44100;
    if (startPending) {
        if (!continuous) {
            PickNextChild(true);
            startPending = false;
        } else if (continuousType == 1 && timer <= initialDelay) {
            // Only type 1 waits for the initial delay; the other continuous types start in the
            // first call.
            timer += dt;
        } else {
            startPending = false;
            PickNextChild(true);
            timer = 0;
            // Drawn once per gap, so the limit the timer is compared with stays fixed while it
            // counts.
            jitterDraw = RandomFloat(1) * delayJitter;
        }
    } else if (continuous && continuousType == 1) {
        if (timer > continuousDelay + jitterDraw) {
            PickNextChild(true);
            timer = 0;
            jitterDraw = RandomFloat(1) * delayJitter;
        }
        // The gap is counted only in silence, so it starts when the child has ended, not when it
        // began.
        if (playing.empty()) timer += dt;
    } else if (continuous && (continuousType == 0 || continuousType == 3)) {
        // Here the interval runs from start to start, whatever the child's length. Type 3 cuts off
        // the old clone, while type 0 leaves it to fade.
        if (timer > continuousDelay) {
            PickNextChild(continuousType == 3);
            timer = dt;
        } else {
            timer += dt;
        }
    }

    // Offset of the first output value the current clone has not filled yet; it moves only when
    // type 2 chains children.
    int32_t b = 0;
    for (auto it = playing.begin(); it != playing.end();) {
        AudioBus& clone = **it;
        const float g = std::pow(10.0f, clone.volume / 20.0f);
        std::fill(work, work + count, 0.0f);
        const int32_t n = clone.Render(work, count - b);
        const bool current = std::next(it) == playing.end();
        if (!current) {
            // The fade lasts half the interval, at most one second. Gain follows the square root
            // of the time left, so at three quarters of the fade it is 0.5, and it is ramped
            // linearly from w to e within the block.
            const float T = static_cast<float>(std::min(1.0, continuousDelay * 0.5));
            const float t0 = fadeTimer;
            fadeTimer = t0 + static_cast<float>(dt);
            const float w = std::max(std::sqrt(std::max(1.0f - t0 / T, 0.0f)) * g, 0.0f);
            const float e = std::max(std::sqrt(std::max(1.0f - (t0 + static_cast<float>(dt)) / T, 0.0f)) * g, 0.0f);
            const float stepGain = (e - w) / static_cast<float>(std::max(n, 1));
            for (int32_t k = 0; k < n; ++k)
                output[k] += PanFactor(clone.pan, k) * work[k] * (w + stepGain * static_cast<float>(k));
            // The gain was already zero when the block began, so the clone has nothing more to
            // add.
            if (w <= 0) {
                it = playing.erase(it);
                continue;
            }
            ++it;
            continue;
        }
        for (int32_t k = 0; k < n; ++k)
            output[b + k] += PanFactor(clone.pan, b + k) * work[k] * g;
        if (n >= count - b) {
            ++it;
            continue;
        }
        it = playing.erase(it);
        if (!continuous) return n;
        if (continuousType == 2) {
            // The next child starts right behind the last value of this one: if it ended after 600
            // of 2048 values, the new one fills from 600 on.
            b += n;
            PickNextChild(true);
            // A child that gives nothing would otherwise be picked again forever.
            if (n == 0) break;
            it = playing.begin();
        }
    }
    // A continuous bus reports a full block even during a gap, otherwise its caller would take the
    // silence for the end.
    return playing.empty() && !continuous ? 0 : count;
}

} // namespace soundengine
