// TweenEasing: the easing index that the tween commands accept (0..32); any other index is
// logged as an unsupported property and refused.
#pragma once

#include <cstdint>

bool CheckTweenEasing(int32_t index);
