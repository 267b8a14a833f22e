// TModelAnimNode: one node of the animator's mirror of the imported node tree, with its local
// and global transforms in Assimp's row-major layout.
#pragma once

#include <assimp/matrix4x4.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct TModelAnimNode {
    std::string name;
    TModelAnimNode* parent = nullptr;
    std::vector<std::unique_ptr<TModelAnimNode>> children;
    aiMatrix4x4 local;
    aiMatrix4x4 global;
    // -1 when no channel of the current animation drives the node.
    int32_t channelIndex = -1;
};
