// The timeline kinds: bone transforms, slot attachments and colours, mesh deforms, draw
// order, events, the pose values of IK, transform and path constraints, and sequence frames.
#pragma once

#include <string>
#include <vector>

#include "graphics/skeleton/Timeline.h"

namespace spine {

class Attachment;
class VertexAttachment;

// Rotation, translation, scale or shear of one bone: one value per key (a single property) or
// two (x and y). Values are offsets from the setup pose, scales factors of it.
class BoneTimeline : public CurveTimeline {
public:
    BoneTimeline(int boneIndex, std::vector<TimelineKind> properties);
    void apply(Skeleton& skeleton, float lastTime, float time, std::vector<const Event*>* events,
               float alpha) const override;
    void addPropertyIds(std::vector<int64_t>& ids) const override;

    const int boneIndex;
    const std::vector<TimelineKind> properties;
};

enum class ColorChannel : uint8_t { R, G, B, A, DarkR, DarkG, DarkB };

class ColorTimeline : public CurveTimeline {
public:
    ColorTimeline(int slotIndex, std::vector<ColorChannel> channels);
    void apply(Skeleton& skeleton, float lastTime, float time, std::vector<const Event*>* events,
               float alpha) const override;
    void addPropertyIds(std::vector<int64_t>& ids) const override;

    const int slotIndex;
    const std::vector<ColorChannel> channels;
};

// Whole deform arrays per key for one attachment of a slot; the curve gives the blend percent.
class DeformTimeline : public CurveTimeline {
public:
    DeformTimeline(int slotIndex, const VertexAttachment& attachment)
        : CurveTimeline(1), slotIndex(slotIndex), attachment(attachment) {}
    void apply(Skeleton& skeleton, float lastTime, float time, std::vector<const Event*>* events,
               float alpha) const override;
    void addPropertyIds(std::vector<int64_t>& ids) const override;

    const int slotIndex;
    const VertexAttachment& attachment;
    std::vector<std::vector<float>> keyVertices; // deformLength() values per key
};

// IK mix and softness along the curve; bend direction, compress and stretch switch at each key
// (while mixing, once the key's entry weighs half or more).
class IkConstraintTimeline : public CurveTimeline {
public:
    explicit IkConstraintTimeline(int constraintIndex) : CurveTimeline(2), constraintIndex(constraintIndex) {}
    void apply(Skeleton& skeleton, float lastTime, float time, std::vector<const Event*>* events,
               float alpha) const override;
    void addPropertyIds(std::vector<int64_t>& ids) const override;

    const int constraintIndex;
    struct Switches {
        int bendDirection;
        bool compress, stretch;
    };
    std::vector<Switches> switches; // per key
};

// The six mixes of a transform constraint: rotate, x, y, scale x, scale y, shear y.
class TransformConstraintTimeline : public CurveTimeline {
public:
    explicit TransformConstraintTimeline(int constraintIndex)
        : CurveTimeline(6), constraintIndex(constraintIndex) {}
    void apply(Skeleton& skeleton, float lastTime, float time, std::vector<const Event*>* events,
               float alpha) const override;
    void addPropertyIds(std::vector<int64_t>& ids) const override;

    const int constraintIndex;
};

// A path constraint's position or spacing (one value), or its mixes of rotation, x and y.
class PathConstraintTimeline : public CurveTimeline {
public:
    PathConstraintTimeline(int constraintIndex, TimelineKind property)
        : CurveTimeline(property == TimelineKind::PathMix ? 3 : 1), constraintIndex(constraintIndex),
          property(property) {}
    void apply(Skeleton& skeleton, float lastTime, float time, std::vector<const Event*>* events,
               float alpha) const override;
    void addPropertyIds(std::vector<int64_t>& ids) const override;

    const int constraintIndex;
    const TimelineKind property; // PathPosition, PathSpacing or PathMix
};

enum class SequenceMode : uint8_t { Hold, Once, Loop, PingPong, OnceReverse, LoopReverse, PingPongReverse };

// The frame a region or mesh attachment's picture sequence shows. From each key the frame is
// the key's index, then (unless held) moves one frame every `delay` seconds: forwards, or
// backwards for the reverse modes; stopping at the end, wrapping, or turning back at each end.
class SequenceTimeline : public Timeline {
public:
    SequenceTimeline(int slotIndex, const Attachment& attachment, int frameCount)
        : slotIndex(slotIndex), attachment(attachment), frameCount(frameCount) {}
    void apply(Skeleton& skeleton, float lastTime, float time, std::vector<const Event*>* events,
               float alpha) const override;
    void addPropertyIds(std::vector<int64_t>& ids) const override;
    bool isDiscrete() const override { return true; }
    // The frame shown `elapsed` seconds after a key.
    static int frameAt(SequenceMode mode, int index, float delay, float elapsed, int frameCount);

    const int slotIndex;
    const Attachment& attachment;
    const int frameCount;
    struct Key {
        SequenceMode mode;
        int index;
        float delay;
    };
    std::vector<Key> keys;
};

class AttachmentTimeline : public Timeline {
public:
    explicit AttachmentTimeline(int slotIndex) : slotIndex(slotIndex) {}
    void apply(Skeleton& skeleton, float lastTime, float time, std::vector<const Event*>* events,
               float alpha) const override;
    void addPropertyIds(std::vector<int64_t>& ids) const override;
    bool isDiscrete() const override { return true; }

    const int slotIndex;
    std::vector<std::string> names; // per key; empty: no attachment
};

class DrawOrderTimeline : public Timeline {
public:
    void apply(Skeleton& skeleton, float lastTime, float time, std::vector<const Event*>* events,
               float alpha) const override;
    void addPropertyIds(std::vector<int64_t>& ids) const override;
    bool isDiscrete() const override { return true; }

    std::vector<std::vector<int>> orders; // per key the slot indices in drawing order; empty: setup order
};

class EventTimeline : public Timeline {
public:
    void apply(Skeleton& skeleton, float lastTime, float time, std::vector<const Event*>* events,
               float alpha) const override;
    void addPropertyIds(std::vector<int64_t>& ids) const override;
    bool isDiscrete() const override { return true; }

    std::vector<Event> events; // per key
};

} // namespace spine
