// Skeleton instances: building from data, poses, skins and the world-transform pass.
#include "graphics/skeleton/Skeleton.h"

#include <algorithm>

#include "graphics/skeleton/SkeletonData.h"
#include "graphics/skeleton/Skin.h"

namespace spine {

// Builds a posable skeleton from shared setup data and computes its pose. The constructor makes
// one bone, slot and constraint per data entry, at the same index, then merges the constraints
// into one sorted list of steps. setSkin and updateActive decide which bones and constraints take
// part. updateWorldTransform poses the active bones first and then runs the active steps, each of
// which re-poses the bones below those it moved. The data is held by reference and must outlive
// the skeleton.
Skeleton::Skeleton(const SkeletonData& data) : data_(data) {
    // Parents precede their children in the data, so the parent's instance already exists at its
    // index when a child asks for it.
    for (const auto& boneData : data.bones) {
        Bone* parent = boneData->parent ? bones[size_t(boneData->parent->index)].get() : nullptr;
        bones.push_back(std::make_unique<Bone>(*boneData, *this, parent));
    }
    for (const auto& slotData : data.slots) {
        slots.push_back(std::make_unique<Slot>(*slotData, *bones[size_t(slotData->bone->index)]));
        drawOrder.push_back(slots.back().get());
    }
    for (const auto& ik : data.ikConstraints)
        ikConstraints.push_back(std::make_unique<IkConstraint>(*ik, *this));
    for (const auto& transform : data.transformConstraints)
        transformConstraints.push_back(std::make_unique<TransformConstraint>(*transform, *this));
    for (const auto& path : data.pathConstraints)
        pathConstraints.push_back(std::make_unique<PathConstraint>(*path, *this));

    for (const auto& ik : ikConstraints)
        constraintOrder_.push_back({ik.get(), nullptr, nullptr});
    for (const auto& transform : transformConstraints)
        constraintOrder_.push_back({nullptr, transform.get(), nullptr});
    for (const auto& path : pathConstraints)
        constraintOrder_.push_back({nullptr, nullptr, path.get()});
    // The sort is stable: steps of equal order keep ik, then transform, then path, and the data's
    // order within a kind. A path of order 0, a transform of order 1 and an ik of order 1 run as
    // path, ik, transform.
    std::stable_sort(constraintOrder_.begin(), constraintOrder_.end(),
                     [](const ConstraintStep& l, const ConstraintStep& r) { return l.order() < r.order(); });
    updateActive();
}

int Skeleton::ConstraintStep::order() const {
    return ik ? ik->getData().order : transform ? transform->getData().order : path->getData().order;
}

bool Skeleton::ConstraintStep::active() const {
    return ik ? ik->active : transform ? transform->active : path->active;
}

// Bones below the constrained ones still hold world transforms from before this step, so they are
// redone at once, before a later step can read them.
void Skeleton::ConstraintStep::apply(Skeleton& skeleton) const {
    if (ik) {
        ik->apply();
        skeleton.updateBonesBelow(ik->getBones());
    } else if (transform) {
        transform->apply();
        skeleton.updateBonesBelow(transform->getBones());
    } else {
        path->apply();
        skeleton.updateBonesBelow(path->getBones());
    }
}

// A skin-required bone is active while the skin lists it; its parents must then be posed too.
// A constraint is active when a skin listing it is set (or it needs none) and every bone it
// reads or moves is active.
void Skeleton::updateActive() {
    const auto listed = [](const auto& list, const auto* item) {
        return std::find(list.begin(), list.end(), item) != list.end();
    };
    for (const auto& bone : bones)
        bone->active = !bone->getData().skinRequired || (skin_ && listed(skin_->bones, &bone->getData()));
    // Going from the last bone to the first meets a child before its parent, so the flag climbs
    // all the way to the root in one pass.
    for (auto bone = bones.rbegin(); bone != bones.rend(); ++bone)
        if ((*bone)->active && (*bone)->getParent()) (*bone)->getParent()->active = true;
    // Reads the bone flags, which must be final by now. With an empty bone list the target alone
    // decides.
    const auto bonesActive = [](const std::vector<Bone*>& list, const Bone& target) {
        return target.active &&
               std::all_of(list.begin(), list.end(), [](const Bone* b) { return b->active; });
    };
    for (const auto& ik : ikConstraints)
        ik->active =
            (!ik->getData().skinRequired || (skin_ && listed(skin_->ikConstraints, &ik->getData()))) &&
            bonesActive(ik->getBones(), ik->getTarget());
    for (const auto& t : transformConstraints)
        t->active =
            (!t->getData().skinRequired || (skin_ && listed(skin_->transformConstraints, &t->getData()))) &&
            bonesActive(t->getBones(), t->getTarget());
    for (const auto& path : pathConstraints)
        path->active =
            (!path->getData().skinRequired || (skin_ && listed(skin_->pathConstraints, &path->getData()))) &&
            bonesActive(path->getBones(), path->getTarget().getBone());
}

Bone* Skeleton::findBone(const std::string& name) const {
    for (const auto& bone : bones)
        if (bone->getData().name == name) return bone.get();
    return nullptr;
}

Slot* Skeleton::findSlot(const std::string& name) const {
    for (const auto& slot : slots)
        if (slot->getData().name == name) return slot.get();
    return nullptr;
}

void Skeleton::updateWorldTransform() {
    for (const auto& bone : bones)
        if (bone->active) bone->updateWorldTransform();
    for (const ConstraintStep& step : constraintOrder_)
        if (step.active()) step.apply(*this);
}

// Bones come after their parents, so one pass in order reaches every descendant.
void Skeleton::updateBonesBelow(const std::vector<Bone*>& moved) {
    std::vector<char>& changed = movedBones_;
    changed.assign(bones.size(), 0);
    for (const Bone* bone : moved)
        changed[size_t(bone->getData().index)] = 1;
    for (const auto& bone : bones) {
        const Bone* parent = bone->getParent();
        // Bones the constraint moved are skipped, since recomputing them could overwrite its
        // result. A bone is redone when its parent changed, and is then marked for its own
        // children: in the chain 0-1-2-3 with bone 1 moved, 2 and 3 are redone. Stopping at an
        // inactive bone loses nothing, as updateActive gives an active bone active parents.
        if (changed[size_t(bone->getData().index)] || !parent || !changed[size_t(parent->getData().index)] ||
            !bone->active)
            continue;
        bone->updateWorldTransform();
        changed[size_t(bone->getData().index)] = 1;
    }
}

void Skeleton::setToSetupPose() {
    setBonesToSetupPose();
    setSlotsToSetupPose();
}

// Constraints are reset along with the bones, so their keyed settings return to the data's values
// too.
void Skeleton::setBonesToSetupPose() {
    for (const auto& bone : bones)
        bone->setToSetupPose();
    for (const auto& ik : ikConstraints)
        ik->setToSetupPose();
    for (const auto& t : transformConstraints)
        t->setToSetupPose();
    for (const auto& path : pathConstraints)
        path->setToSetupPose();
}

void Skeleton::setSlotsToSetupPose() {
    for (size_t i = 0; i < slots.size(); ++i) {
        drawOrder[i] = slots[i].get();
        slots[i]->setToSetupPose();
    }
}

bool Skeleton::setSkin(const std::string& name) {
    if (name.empty()) {
        setSkin(nullptr);
        return true;
    }
    Skin* skin = data_.findSkin(name);
    if (!skin) return false;
    setSkin(skin);
    return true;
}

// Setting the current skin again changes nothing, and removing the skin leaves the slots showing
// what they had.
void Skeleton::setSkin(Skin* skin) {
    if (skin == skin_) return;
    if (skin) {
        if (skin_)
            skin->attachAll(*this, *skin_);
        else
            for (const auto& slot : slots) {
                // Without a former skin, the new one fills the slots whose setup attachment it
                // holds; other slots are left alone.
                const std::string& name = slot->getData().attachmentName;
                if (name.empty()) continue;
                if (Attachment* attachment = skin->getAttachment(slot->getData().index, name))
                    slot->setAttachment(attachment);
            }
    }
    // updateActive reads skin_, so the new skin has to be stored first.
    skin_ = skin;
    updateActive();
}

Attachment* Skeleton::getAttachment(int slotIndex, const std::string& name) const {
    if (skin_)
        if (Attachment* attachment = skin_->getAttachment(slotIndex, name)) return attachment;
    return data_.defaultSkin ? data_.defaultSkin->getAttachment(slotIndex, name) : nullptr;
}

bool Skeleton::setAttachment(const std::string& slotName, const std::string& attachmentName) {
    Slot* slot = findSlot(slotName);
    if (!slot) return false;
    if (attachmentName.empty()) {
        slot->setAttachment(nullptr);
        return true;
    }
    // Looked up before the slot is touched, so an unknown name leaves the slot as it was.
    Attachment* attachment = getAttachment(slot->getData().index, attachmentName);
    if (!attachment) return false;
    slot->setAttachment(attachment);
    return true;
}

} // namespace spine
