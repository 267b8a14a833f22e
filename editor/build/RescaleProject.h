// RescaleProject: multiplies every coordinate, size and distance of the build's copy of the
// project by the ratio of a target size to the game's window resolution.
#pragma once

#include <cstdint>

#include "platform/wxPoint.h"

class TQuelvarine;
class TDataGroup;
class TQelObjRef;

struct RescaleResult {
    float horizontal = 1.0f;
    float vertical = 1.0f;
    bool cancelled = false;
};

// Target (-1, -1) keeps the game's size. A game resolution with a width or height of 0 is
// not rescaled (a status line says so).
RescaleResult RescaleProject(TQuelvarine& game, const wxPoint& target);
void RescaleObject(const TDataGroup& group, const TQelObjRef& object, float horizontal, float vertical);
