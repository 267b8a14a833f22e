// Keyed changes of a skeleton over time. A curve timeline holds one or more values per key
// and, for the span to the next key, how they move: linear, stepped or along a Bézier curve.
#pragma once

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
    // The last key at or before time; -1 before the first.
    int keyAt(float time) const;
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
    float valueAt(int key, int channel, float time) const;
    // The same curve shape with other end values (deform keys use 0 and 1).
    float interpolate(int key, int channel, float time, float v1, float v2) const;

    const int valueCount;
    std::vector<float> values;
    std::vector<uint8_t> curves;
    std::vector<float> bezier; // 4 per value per key; zero for keys that are not Bézier
};

} // namespace spine
