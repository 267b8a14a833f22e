// TModelAnimator: the node tree mirror, channel evaluation with resumed key searches, and
// the bone matrices of a mesh.
#include "graphics/models/TModelAnimator.h"

#include <assimp/anim.h>
#include <assimp/scene.h>

#include <cmath>

namespace {

// Finds the key at or before the time, starting from the last one when time went on; the
// next key wraps to key 0 across the end of the animation.
template <class Key>
uint32_t SearchAnimatorKey(const Key* keys, uint32_t count, double time, double lastTime, uint32_t last,
                           double duration, float& factor) {
    // The resumed key is usable only while time has not gone back; after the animation loops, time
    // is below lastTime and the scan restarts at key 0.
    uint32_t k = time >= lastTime && last < count ? last : 0;
    while (k + 1 < count && keys[k + 1].mTime <= time)
        ++k;
    // With a single key, next equals k, so delta is 0 and the factor becomes -1.
    const uint32_t next = (k + 1) % count;
    double delta = keys[next].mTime - keys[k].mTime;
    // Past the last key the gap runs over the end. With keys at 0 and 90 and a duration of 100,
    // delta is -90 + 100 = 10, and time 95 gives the factor 0.5.
    if (delta < 0) delta += duration;
    // A negative factor tells Animate to hold the value of key k. It also arises when time lies
    // before the first key.
    factor = delta > 0 ? float((time - keys[k].mTime) / delta) : -1.0f;
    return k;
}

} // namespace

TModelAnimator::TModelAnimator(const aiScene* scene, int32_t index) : scene(scene) {
    for (unsigned m = 0; m < scene->mNumMeshes; ++m) {
        const aiMesh* mesh = scene->mMeshes[m];
        for (unsigned b = 0; b < mesh->mNumBones; ++b) {
            const std::string name(mesh->mBones[b]->mName.C_Str());
            // Bones are keyed by name, so meshes that share a bone name share one entry. A bone
            // without a node stores null, which FindGlobalTransform later answers with identity.
            boneNodes[name] = scene->mRootNode ? scene->mRootNode->FindNode(mesh->mBones[b]->mName) : nullptr;
        }
    }
    SelectAnimation(index);
}

void TModelAnimator::SelectAnimation(int32_t index) {
    // Selecting the same index again keeps the current pose and the remembered keys.
    if (index == animationIndex && root) return;
    root.reset();
    lastKeys.clear();
    nodeMap.clear();
    animationIndex = index;
    const int32_t count = int32_t(scene->mNumAnimations);
    // An index out of range takes animation 0 here, but animationIndex keeps the given value, so
    // BuildNodeTree links no channels and the nodes keep their imported transforms.
    animation = index >= 0 && index < count ? scene->mAnimations[index]
                                            : (count > 0 ? scene->mAnimations[0] : nullptr);
    lastTime = 0;
    // The tree is built after animation and animationIndex are set, because BuildNodeTree reads
    // both to link channels, and after nodeMap is cleared, because it fills the map.
    if (scene->mRootNode) root = BuildNodeTree(scene->mRootNode, nullptr);
    lastKeys.assign(animation ? size_t(animation->mNumChannels) * 3 : 0, 0);
}

std::unique_ptr<TModelAnimNode> TModelAnimator::BuildNodeTree(const aiNode* imported,
                                                              TModelAnimNode* parent) {
    auto node = std::make_unique<TModelAnimNode>();
    node->name.assign(imported->mName.data, imported->mName.length);
    node->parent = parent;
    nodeMap[imported] = node.get();
    node->local = imported->mTransformation;
    // The parent's local is already set, as children are built last, so the walk up the chain is
    // complete.
    ComposeGlobalTransform(*node);
    if (animation && animationIndex >= 0 && animationIndex < int32_t(scene->mNumAnimations)) {
        for (unsigned c = 0; c < animation->mNumChannels; ++c) {
            const aiString& channelName = animation->mChannels[c]->mNodeName;
            // Lengths are compared first, so a name that is only a prefix of the other does not
            // match. The first matching channel wins.
            if (channelName.length == node->name.size() &&
                node->name.compare(0, node->name.size(), channelName.data, channelName.length) == 0) {
                node->channelIndex = int32_t(c);
                break;
            }
        }
    }
    for (unsigned i = 0; i < imported->mNumChildren; ++i)
        node->children.push_back(BuildNodeTree(imported->mChildren[i], node.get()));
    return node;
}

// Multiplies the locals from the node up to the root, giving root * ... * parent * local. It reads
// the ancestors' locals, not their globals, so those locals must be current first.
void TModelAnimator::ComposeGlobalTransform(TModelAnimNode& node) {
    node.global = node.local;
    for (const TModelAnimNode* up = node.parent; up; up = up->parent)
        node.global = up->local * node.global;
}

int32_t TModelAnimator::Animate(int32_t timeMs, double ticksPerSecond) {
    if (!animation || animation->mDuration <= 0 || animationIndex < 0) return 0;
    if (ticksPerSecond == 0) ticksPerSecond = 15;
    const double duration = animation->mDuration;
    // Time wraps into the animation: 2500 ms at 15 ticks per second is 37.5 ticks, which a
    // duration of 30 turns into 7.5.
    const double time = std::fmod(double(timeMs) / 1000.0 * ticksPerSecond, duration);
    channelTransforms.resize(animation->mNumChannels);
    int32_t reported = 0;
    for (unsigned c = 0; c < animation->mNumChannels; ++c) {
        const aiNodeAnim* channel = animation->mChannels[c];
        // Three slots belong to each channel, so channel 2 uses entries 6 to 8.
        uint32_t* keys = &lastKeys[size_t(c) * 3];
        float f = 0;
        aiVector3D position(0, 0, 0);
        if (channel->mNumPositionKeys > 0) {
            const uint32_t k = SearchAnimatorKey(channel->mPositionKeys, channel->mNumPositionKeys, time,
                                                 lastTime, keys[0], duration, f);
            const aiVector3D& from = channel->mPositionKeys[k].mValue;
            position = from;
            if (f >= 0)
                position =
                    from + (channel->mPositionKeys[(k + 1) % channel->mNumPositionKeys].mValue - from) * f;
            keys[0] = k;
            // Later searches overwrite this value, so the result comes from the last channel that
            // has keys, with scaling before rotation and rotation before position.
            reported = int32_t(k);
        }
        aiQuaternion rotation;
        if (channel->mNumRotationKeys > 0) {
            const uint32_t k = SearchAnimatorKey(channel->mRotationKeys, channel->mNumRotationKeys, time,
                                                 lastTime, keys[1], duration, f);
            rotation = channel->mRotationKeys[k].mValue;
            if (f >= 0)
                aiQuaternion::Interpolate(rotation, channel->mRotationKeys[k].mValue,
                                          channel->mRotationKeys[(k + 1) % channel->mNumRotationKeys].mValue,
                                          f);
            keys[1] = k;
            reported = int32_t(k);
        }
        aiVector3D scaling(1, 1, 1);
        if (channel->mNumScalingKeys > 0) {
            const uint32_t k = SearchAnimatorKey(channel->mScalingKeys, channel->mNumScalingKeys, time,
                                                 lastTime, keys[2], duration, f);
            // Scaling steps from key to key; unlike position and rotation it is not blended.
            scaling = channel->mScalingKeys[k].mValue;
            keys[2] = k;
            reported = int32_t(k);
        }
        aiMatrix4x4 m(rotation.GetMatrix());
        // Scaling the columns of the rotation applies the scale before the rotation. The
        // translation goes into the fourth column afterwards and stays unscaled.
        m.a1 *= scaling.x;
        m.b1 *= scaling.x;
        m.c1 *= scaling.x;
        m.a2 *= scaling.y;
        m.b2 *= scaling.y;
        m.c2 *= scaling.y;
        m.a3 *= scaling.z;
        m.b3 *= scaling.z;
        m.c3 *= scaling.z;
        m.a4 = position.x;
        m.b4 = position.y;
        m.c4 = position.z;
        channelTransforms[c] = m;
    }
    // Stored only after all channels are done, since each search compares against the time of the
    // previous call.
    lastTime = time;
    if (root) ApplyChannelTransforms(*root);
    return reported;
}

void TModelAnimator::ApplyChannelTransforms(TModelAnimNode& node) {
    if (node.channelIndex >= 0) {
        if (size_t(node.channelIndex) >= channelTransforms.size()) return;
        node.local = channelTransforms[size_t(node.channelIndex)];
    }
    // Nodes without a channel keep their local but still need a new global, because an ancestor
    // may have moved. Parents are handled before children for the same reason.
    ComposeGlobalTransform(node);
    for (auto& child : node.children)
        ApplyChannelTransforms(*child);
}

// The reference points into the tree or at the identity member; SelectAnimation frees the tree
// when it rebuilds it.
const aiMatrix4x4& TModelAnimator::FindGlobalTransform(const aiNode* node) const {
    const auto found = nodeMap.find(node);
    return found != nodeMap.end() && found->second ? found->second->global : identity;
}

const std::vector<aiMatrix4x4>& TModelAnimator::ComputeBoneMatrices(const aiNode* node, unsigned slot) {
    // A slot or mesh index out of range returns the list of the previous call unchanged.
    if (slot >= node->mNumMeshes || node->mMeshes[slot] >= scene->mNumMeshes) return boneMatrices;
    const aiMesh* mesh = scene->mMeshes[node->mMeshes[slot]];
    for (aiMatrix4x4& m : boneMatrices)
        m = aiMatrix4x4();
    boneMatrices.resize(mesh->mNumBones);
    // The copy is needed because Inverse changes the matrix it is called on, which would otherwise
    // be the node's own global.
    const aiMatrix4x4 inverseMesh = aiMatrix4x4(FindGlobalTransform(node)).Inverse();
    for (unsigned b = 0; b < mesh->mNumBones; ++b) {
        const aiBone* bone = mesh->mBones[b];
        const aiNode* boneNode = boneNodes[std::string(bone->mName.C_Str())];
        // Read from right to left: the offset takes a vertex into the bone's space, the bone's
        // global into scene space, and the inverse back into the space of the mesh's node.
        boneMatrices[b] = inverseMesh * FindGlobalTransform(boneNode) * bone->mOffsetMatrix;
    }
    return boneMatrices;
}
