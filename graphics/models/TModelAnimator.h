// TModelAnimator: evaluates one animation of an imported scene at a time and produces the bone
// matrices that skin its meshes. Consecutive evaluations with growing time resume each channel's
// key search where the previous one stopped.
#pragma once

#include <assimp/matrix4x4.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "graphics/models/TModelAnimNode.h"

struct aiAnimation;
struct aiNode;
struct aiScene;

class TModelAnimator {
public:
    TModelAnimator(const aiScene* scene, int32_t index);
    TModelAnimator(const TModelAnimator&) = delete;
    TModelAnimator& operator=(const TModelAnimator&) = delete;

    void SelectAnimation(int32_t index);
    // Poses the tree at the time in milliseconds; returns the key index of the last key search.
    int32_t Animate(int32_t timeMs, double ticksPerSecond);
    // The animator's own list, valid until the next call.
    const std::vector<aiMatrix4x4>& ComputeBoneMatrices(const aiNode* node, unsigned slot);
    const aiMatrix4x4& FindGlobalTransform(const aiNode* node) const;

    int32_t GetAnimationIndex() const { return animationIndex; }

private:
    std::unique_ptr<TModelAnimNode> BuildNodeTree(const aiNode* node, TModelAnimNode* parent);
    void ApplyChannelTransforms(TModelAnimNode& node);
    static void ComposeGlobalTransform(TModelAnimNode& node);

    std::map<const aiNode*, TModelAnimNode*> nodeMap;
    std::map<std::string, const aiNode*> boneNodes;
    double lastTime = 0;
    // Position, rotation and scaling key of each channel.
    std::vector<uint32_t> lastKeys;
    std::vector<aiMatrix4x4> channelTransforms;
    std::vector<aiMatrix4x4> boneMatrices;
    aiMatrix4x4 identity;
    const aiScene* scene;
    std::unique_ptr<TModelAnimNode> root;
    int32_t animationIndex = -1;
    const aiAnimation* animation = nullptr;
};
