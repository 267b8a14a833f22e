// Applying each timeline kind to a skeleton.
#include "graphics/skeleton/Timelines.h"

#include <algorithm>
#include <cmath>

#include "graphics/skeleton/Attachment.h"
#include "graphics/skeleton/Skeleton.h"
#include "graphics/skeleton/SkeletonData.h"

namespace spine {

namespace {

// Moves the property by the fraction alpha of its distance to the target: from 10 towards 20 with
// alpha 0.25 gives 12.5. Alpha 0 changes nothing and 1 arrives at the target.
void blend(float& property, float target, float alpha) {
    property += (target - property) * alpha;
}

} // namespace

// The base is initialised before the members, so the size is read from the parameter before its
// contents are moved away.
BoneTimeline::BoneTimeline(int boneIndex, std::vector<TimelineKind> properties)
    : CurveTimeline(int(properties.size())), boneIndex(boneIndex), properties(std::move(properties)) {}

// Curve channel i carries the value for properties[i]. Each value is first combined with the setup
// pose and then mixed into the current pose, so the result depends on what was applied to the bone
// before.
void BoneTimeline::apply(Skeleton& skeleton, float, float time, std::vector<const Event*>*,
                         float alpha) const {
    const int key = keyAt(time);
    // A negative key means nothing is applied at this time, so the pose keeps what it had.
    if (key < 0) return;
    Bone& bone = *skeleton.bones[size_t(boneIndex)];
    if (!bone.active) return;
    const BoneData& setup = bone.getData();
    for (size_t channel = 0; channel < properties.size(); ++channel) {
        const float v = valueAt(key, int(channel), time);
        switch (properties[channel]) {
        case TimelineKind::Rotate: {
            // Blend along the shorter way round.
            float change = setup.rotation + v - bone.rotation;
            // From -170 to a target of 170 the plain change is 340; the remainder makes it -20, so
            // alpha 0.5 gives -180 instead of swinging through 0.
            if (std::abs(change) > 180) change = std::remainder(change, 360.0f); // rare: skip the call
            // The remainder of an infinite change is NaN, and adding it would spoil the rotation
            // for every later blend.
            if (std::isfinite(change)) bone.rotation += change * alpha;
            break;
        }
        case TimelineKind::X:
            blend(bone.x, setup.x + v, alpha);
            break;
        case TimelineKind::Y:
            blend(bone.y, setup.y + v, alpha);
            break;
        case TimelineKind::ScaleX:
            // Scale keys multiply the setup value where the other kinds add to it: setup 2 with a
            // key of 1.5 aims at 3.
            blend(bone.scaleX, setup.scaleX * v, alpha);
            break;
        case TimelineKind::ScaleY:
            blend(bone.scaleY, setup.scaleY * v, alpha);
            break;
        case TimelineKind::ShearX:
            blend(bone.shearX, setup.shearX + v, alpha);
            break;
        case TimelineKind::ShearY:
            blend(bone.shearY, setup.shearY + v, alpha);
            break;
        default:
            break;
        }
    }
}

// One id per property, so a two-channel timeline reports two.
void BoneTimeline::addPropertyIds(std::vector<int64_t>& ids) const {
    for (TimelineKind property : properties)
        ids.push_back(propertyId(property, boneIndex));
}

ColorTimeline::ColorTimeline(int slotIndex, std::vector<ColorChannel> channels)
    : CurveTimeline(int(channels.size())), slotIndex(slotIndex), channels(std::move(channels)) {}

// Unlike bone values, the keyed colours are the targets themselves and take no account of the
// setup colour.
void ColorTimeline::apply(Skeleton& skeleton, float, float time, std::vector<const Event*>*,
                          float alpha) const {
    const int key = keyAt(time);
    if (key < 0) return;
    Slot& slot = *skeleton.slots[size_t(slotIndex)];
    // Indexed by the ColorChannel value, so the entries must stay in the order of that enum.
    float* targets[] = {&slot.color.r,     &slot.color.g,     &slot.color.b,    &slot.color.a,
                        &slot.darkColor.r, &slot.darkColor.g, &slot.darkColor.b};
    for (size_t channel = 0; channel < channels.size(); ++channel)
        blend(*targets[size_t(channels[channel])], valueAt(key, int(channel), time), alpha);
}

// A single id stands for the slot, whichever channels are keyed.
void ColorTimeline::addPropertyIds(std::vector<int64_t>& ids) const {
    ids.push_back(propertyId(TimelineKind::Color, slotIndex));
}

void DeformTimeline::apply(Skeleton& skeleton, float, float time, std::vector<const Event*>*,
                           float alpha) const {
    const int key = keyAt(time);
    if (key < 0) return;
    Slot& slot = *skeleton.slots[size_t(slotIndex)];
    const Attachment* shown = slot.getAttachment();
    // Only these four types pass, because the cast below treats the attachment as a
    // VertexAttachment.
    if (!shown ||
        (shown->getType() != AttachmentType::Mesh && shown->getType() != AttachmentType::BoundingBox &&
         shown->getType() != AttachmentType::Path && shown->getType() != AttachmentType::Clipping))
        return;
    // Compares the attachment whose timelines are used, not the shown one itself, so several
    // attachments can follow the same deform keys.
    if (static_cast<const VertexAttachment*>(shown)->timelineAttachment != &attachment) return;
    const size_t length = size_t(attachment.deformLength());
    std::vector<float>& deform = slot.deform;
    // A matching size is taken as a deform already in progress and is blended from as it stands.
    // Any other size, such as an empty array, needs a full base first, since the loop below reads
    // and writes `length` values.
    if (deform.size() != length) {
        // Start from the undeformed attachment: setup positions, or zero offsets when weighted.
        if (attachment.isWeighted())
            deform.assign(length, 0.0f);
        else
            deform = attachment.vertices;
    }
    const std::vector<float>& from = keyVertices[size_t(key)];
    // Both choices are lvalues, so after the last key `to` refers to the same array as `from` and
    // not to a copy; the address test on the next line relies on this.
    const std::vector<float>& to = size_t(key) + 1 < keyVertices.size() ? keyVertices[size_t(key) + 1] : from;
    // The curve runs from 0 to 1 between two keys and serves as the weight of the later array: 4
    // and 8 at 0.25 give 5. At the last key there is no later array, so the weight is 0.
    const float percent = &to == &from ? 0 : interpolate(key, 0, time, 0, 1);
    for (size_t i = 0; i < length; ++i)
        blend(deform[i], from[i] + (to[i] - from[i]) * percent, alpha);
}

void DeformTimeline::addPropertyIds(std::vector<int64_t>& ids) const {
    ids.push_back(propertyId(TimelineKind::Deform, slotIndex));
}

void IkConstraintTimeline::apply(Skeleton& skeleton, float, float time, std::vector<const Event*>*,
                                 float alpha) const {
    const int key = keyAt(time);
    if (key < 0) return;
    IkConstraint& ik = *skeleton.ikConstraints[size_t(constraintIndex)];
    blend(ik.mix, valueAt(key, 0, time), alpha);
    blend(ik.softness, valueAt(key, 1, time), alpha);
    // Mix and softness are blended at any alpha, but flags and a direction have no halfway value.
    // At alpha 0.4 the mix moves 40 percent of the way and the three switches keep their old
    // state.
    if (alpha < 0.5f) return;
    // Needs one entry per key time; the entry holds until the next key takes over.
    const Switches& now = switches[size_t(key)];
    ik.bendDirection = now.bendDirection, ik.compress = now.compress, ik.stretch = now.stretch;
}

void IkConstraintTimeline::addPropertyIds(std::vector<int64_t>& ids) const {
    ids.push_back(propertyId(TimelineKind::IkConstraint, constraintIndex));
}

void TransformConstraintTimeline::apply(Skeleton& skeleton, float, float time, std::vector<const Event*>*,
                                        float alpha) const {
    const int key = keyAt(time);
    if (key < 0) return;
    TransformConstraint& constraint = *skeleton.transformConstraints[size_t(constraintIndex)];
    // Listed in channel order; the count of six matches the value count the constructor gives the
    // base class.
    float* mixes[] = {&constraint.mixRotate, &constraint.mixX,      &constraint.mixY,
                      &constraint.mixScaleX, &constraint.mixScaleY, &constraint.mixShearY};
    for (int channel = 0; channel < 6; ++channel)
        blend(*mixes[channel], valueAt(key, channel, time), alpha);
}

void TransformConstraintTimeline::addPropertyIds(std::vector<int64_t>& ids) const {
    ids.push_back(propertyId(TimelineKind::TransformConstraint, constraintIndex));
}

void PathConstraintTimeline::apply(Skeleton& skeleton, float, float time, std::vector<const Event*>*,
                                   float alpha) const {
    const int key = keyAt(time);
    if (key < 0) return;
    PathConstraint& path = *skeleton.pathConstraints[size_t(constraintIndex)];
    switch (property) {
    case TimelineKind::PathPosition:
        blend(path.position, valueAt(key, 0, time), alpha);
        break;
    case TimelineKind::PathSpacing:
        blend(path.spacing, valueAt(key, 0, time), alpha);
        break;
    // Reads three channels, which the constructor sets up only for PathMix, so the property must
    // be one of the three kinds the header names.
    default:
        blend(path.mixRotate, valueAt(key, 0, time), alpha);
        blend(path.mixX, valueAt(key, 1, time), alpha);
        blend(path.mixY, valueAt(key, 2, time), alpha);
        break;
    }
}

// Uses the stored property, so position, spacing and mix timelines of one constraint report
// different kinds.
void PathConstraintTimeline::addPropertyIds(std::vector<int64_t>& ids) const {
    ids.push_back(propertyId(property, constraintIndex));
}

int SequenceTimeline::frameAt(SequenceMode mode, int index, float delay, float elapsed, int frameCount) {
    // The negated comparisons also catch NaN. Requiring two frames keeps the ping-pong period, 2 *
    // (n - 1), from being 0 in the modulo below.
    if (mode == SequenceMode::Hold || !(delay > 0) || !(elapsed >= 0) || frameCount < 2) return index;
    // A whole number of frames; far beyond any period, so the wrap below stays exact.
    const int64_t steps = int64_t(std::min(double(elapsed) / delay, 1.0e12));
    const bool reverse = mode == SequenceMode::OnceReverse || mode == SequenceMode::LoopReverse ||
                         mode == SequenceMode::PingPongReverse;
    // Can run past either end: index 2 after 5 steps backwards is -3. The mode then brings it into
    // range.
    const int64_t n = frameCount, at = reverse ? index - steps : index + steps;
    // The % operator keeps the sign of the dividend, so a negative value needs the period added:
    // -1 with period 4 gives 3.
    const auto wrap = [](int64_t value, int64_t period) { return (value % period + period) % period; };
    switch (mode) {
    case SequenceMode::Once:
    case SequenceMode::OnceReverse:
        // With 5 frames, 7 stops at 4 and -1 stops at 0.
        return int(std::clamp<int64_t>(at, 0, n - 1));
    case SequenceMode::Loop:
    case SequenceMode::LoopReverse:
        return int(wrap(at, n));
    default: { // there and back: 0 .. n - 1 .. 1
        // With 4 frames the period is 6, and positions 4 and 5 fold back to frames 2 and 1. The
        // end frames are therefore not shown twice at a turn.
        const int64_t period = 2 * (n - 1), f = wrap(at, period);
        return int(f < n ? f : period - f);
    }
    }
}

// Alpha is ignored, as a frame number is set whole.
void SequenceTimeline::apply(Skeleton& skeleton, float, float time, std::vector<const Event*>*, float) const {
    const int key = keyAt(time);
    if (key < 0) return;
    Slot& slot = *skeleton.slots[size_t(slotIndex)];
    const Attachment* shown = slot.getAttachment();
    // A linked mesh plays the sequence keys of the mesh whose timelines it takes.
    if (shown != &attachment &&
        !(shown && shown->getType() == AttachmentType::Mesh &&
          static_cast<const VertexAttachment*>(shown)->timelineAttachment == &attachment))
        return;
    const Key& k = keys[size_t(key)];
    // Time is counted from the key, so each key restarts the motion at its own index.
    slot.sequenceIndex = frameAt(k.mode, k.index, k.delay, time - times[size_t(key)], frameCount);
}

void SequenceTimeline::addPropertyIds(std::vector<int64_t>& ids) const {
    ids.push_back(propertyId(TimelineKind::Sequence, slotIndex));
}

// Ignores alpha: the attachment is replaced outright, even by an entry that is only partly mixed
// in.
void AttachmentTimeline::apply(Skeleton& skeleton, float, float time, std::vector<const Event*>*,
                               float) const {
    const int key = keyAt(time);
    if (key < 0) return;
    const std::string& name = names[size_t(key)];
    skeleton.slots[size_t(slotIndex)]->setAttachment(name.empty() ? nullptr
                                                                  : skeleton.getAttachment(slotIndex, name));
}

void AttachmentTimeline::addPropertyIds(std::vector<int64_t>& ids) const {
    ids.push_back(propertyId(TimelineKind::Attachment, slotIndex));
}

void DrawOrderTimeline::apply(Skeleton& skeleton, float, float time, std::vector<const Event*>*,
                              float) const {
    const int key = keyAt(time);
    if (key < 0) return;
    // Each position is rewritten from `slots`, so nothing of an earlier key's order remains. A
    // non-empty order needs a valid slot index for each position; {2, 0, 1} puts slot 2 first.
    const std::vector<int>& order = orders[size_t(key)];
    for (size_t i = 0; i < skeleton.drawOrder.size(); ++i)
        skeleton.drawOrder[i] = skeleton.slots[order.empty() ? i : size_t(order[i])].get();
}

// The order belongs to the whole skeleton, so there is no index to tell two such timelines apart.
void DrawOrderTimeline::addPropertyIds(std::vector<int64_t>& ids) const {
    ids.push_back(propertyId(TimelineKind::DrawOrder, 0));
}

void EventTimeline::apply(Skeleton&, float lastTime, float time, std::vector<const Event*>* fired,
                          float) const {
    // Without a list to receive events there is nothing to do, as this timeline changes no pose.
    if (!fired) return;
    // The start is excluded and the end included, so an event exactly on a step's boundary fires
    // in one step only. The pointers lead into `events`, which must not be resized while they are
    // in use.
    const auto fireBetween = [&](float after, float upTo) {
        for (size_t i = 0; i < times.size(); ++i)
            if (times[i] > after && times[i] <= upTo) fired->push_back(&events[i]);
    };
    // With duration 2, a step from 1.8 to 0.3 fires events after 1.8 up to 2, then those up to
    // 0.3. Restarting from -1 rather than 0 lets an event at time 0 fire.
    if (lastTime > time) { // wrapped round a loop: the rest of the last pass, then from the start
        fireBetween(lastTime, getDuration());
        lastTime = -1;
    }
    fireBetween(lastTime, time);
}

void EventTimeline::addPropertyIds(std::vector<int64_t>& ids) const {
    ids.push_back(propertyId(TimelineKind::Event, 0));
}

} // namespace spine
