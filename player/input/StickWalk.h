// The current character's walk by the controller's movement axis.
#pragma once

#include <cstdint>

#include "platform/wxPoint.h"

// The axis scaled to length 100; each component's step is trunc(characterSize x speed x
// component x 0.02 / 30 / 100), limited to -30 ... 30. (0, 0) for a resting axis.
wxPoint StickWalkStep(const wxPoint& axis, double characterSize, double speed);
