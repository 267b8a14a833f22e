// AnimationModelMedia: what the frame editor reads of the model registry and the skeleton cache
// behind an animation's 3D model or skeleton: the model's counted animation handle, the names of
// its animations, the skeleton's files and the animation names of one of them. Media other than
// the player's (test fakes) have none of these.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class AnimationSkeleton;
class ModelAnimation;
class TModelAnimation;

TModelAnimation* GetModelHandle(const ModelAnimation* model);
std::vector<std::string> GetModelAnimationNames(const ModelAnimation* model);
// With '/' for '\'.
std::vector<std::string> GetSkeletonFileNames(const AnimationSkeleton* skeleton);
std::vector<std::string> GetSkeletonAnimationNames(const AnimationSkeleton* skeleton, int32_t file);
