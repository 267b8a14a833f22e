// BonesSystem_Spine3: the skeleton system for 3.8 skeleton files. The one runtime reads both
// versions; this wrapper differs only in computing a new skeleton's world transform at once.
#pragma once

#include "graphics/bones/BonesSystem_Spine.h"

class BonesSystem_Spine3 : public BonesSystem_Spine {
protected:
    void OnSkeletonBuilt(spine::Skeleton& skeleton) override;
};
