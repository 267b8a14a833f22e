// Keyed changes of a skeleton over time. A curve timeline holds one or more values per key
// and, for the span to the next key, how they move: linear, stepped or along a Bézier curve.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace spine {

class Skeleton;
struct EventData;

// An event fired by an animation, with its key's values.
struct Event {
    const EventData* data = nullptr;
    float time = 0;
    int intValue = 0;
    float floatValue = 0;
    std::string stringValue;
    float volume = 1, balance = 0;
};

enum class TimelineKind : uint8_t {
    Rotate,
    X,
    Y,
    ScaleX,
    ScaleY,
    ShearX,
    ShearY,
    Attachment,
    Color,
    Deform,
    DrawOrder,
    Event,
    IkConstraint,
    TransformConstraint,
    Sequence,
    PathPosition,
    PathSpacing,
    PathMix
};

class Timeline {
public:
    virtual ~Timeline() = default;
    // Moves the keyed properties from their current values towards the animation's by alpha
    // (1: set them). Before the first key nothing changes. Events in (lastTime, time] are added.
    virtual void apply(Skeleton& skeleton, float lastTime, float time, std::vector<const Event*>* events,
                       float alpha) const = 0;
    // The properties set, as (kind << 32 | bone or slot index); mixing compares them.
    virtual void addPropertyIds(std::vector<int64_t>& ids) const = 0;
    // Attachment, draw-order and event keys switch rather than blend.
    virtual bool isDiscrete() const { return false; }
    float getDuration() const { return times.empty() ? 0 : times.back(); }

    std::vector<float> times; // key times, never decreasing

protected:
    // The last key at or before time; -1 before the first. Inline: every timeline asks per frame.
    // Most timelines have a few keys, where a scan is cheaper than halving; both give the same key.
    int keyAt(float time) const {
        const size_t count = times.size();
        if (count > 8) return int(std::upper_bound(times.begin(), times.end(), time) - times.begin()) - 1;
        size_t next = 0;
        while (next < count && !(time < times[next]))
            ++next;
        return int(next) - 1;
    }
};

int64_t propertyId(TimelineKind kind, int index);

class CurveTimeline : public Timeline {
public:
    enum CurveKind : uint8_t { Linear, Stepped, Bezier };

    explicit CurveTimeline(int valueCount) : valueCount(valueCount) {}
    // Appends a linear key; values holds valueCount numbers.
    void addKey(float time, const float* values);
    // The span after key `key` becomes stepped, or a Bézier with, per value, the control points
    // (cx1, cy1, cx2, cy2) in the keys' own time and value units.
    void setStepped(int key);
    void setBezier(int key, const float* controls);

    // Value `channel` at time, on the span that starts at key `key`.
    float valueAt(int key, int channel, float time) const {
        const size_t i = size_t(key * valueCount + channel);
        if (size_t(key) + 1 >= times.size()) return values[i];
        return interpolate(key, channel, time, values[i], values[i + size_t(valueCount)]);
    }
    // The same curve shape with other end values (deform keys use 0 and 1). The linear and
    // stepped forms are inline, being the most common and cheap.
    float interpolate(int key, int channel, float time, float v1, float v2) const {
        if (size_t(key) + 1 >= times.size() || curves[size_t(key)] == Stepped) return v1;
        const double t1 = times[size_t(key)], t2 = times[size_t(key) + 1];
        if (t2 <= t1) return v2;
        if (curves[size_t(key)] == Linear) return float(v1 + (v2 - v1) * ((time - t1) / (t2 - t1)));
        return bezierAt(key, channel, time, v1, v2);
    }

    const int valueCount;
    std::vector<float> values;
    std::vector<uint8_t> curves;
    std::vector<float> bezier; // 4 per value per key; zero for keys that are not Bézier

private:
    float bezierAt(int key, int channel, float time, float v1, float v2) const;
};

} // namespace spine
