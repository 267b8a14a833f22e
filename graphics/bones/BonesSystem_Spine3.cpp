// The 3.8 skeleton system.
#include "graphics/bones/BonesSystem_Spine3.h"

// Updates the bones' world transforms as soon as a skeleton is built.
void BonesSystem_Spine3::OnSkeletonBuilt(spine::Skeleton& skeleton) {
    skeleton.updateWorldTransform();
}
