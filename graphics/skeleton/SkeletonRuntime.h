// The whole skeleton runtime in one include. One runtime reads both file versions; the
// 3.8 name is the same runtime, for hosts that keep the two versions apart.
#pragma once

#include "graphics/skeleton/AnimationState.h"
#include "graphics/skeleton/AnimationStateData.h"
#include "graphics/skeleton/Atlas.h"
#include "graphics/skeleton/AttachmentLoader.h"
#include "graphics/skeleton/Skeleton.h"
#include "graphics/skeleton/SkeletonData.h"
#include "graphics/skeleton/SkeletonJson.h"
#include "graphics/skeleton/Timelines.h"

namespace spine3 = spine;
