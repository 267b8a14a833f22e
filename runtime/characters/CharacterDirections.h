// CharacterDirections: the arithmetic of character animations and walking: the frame of a
// rotation picture, random idle delays, the walking sound's level and the step of controller
// walking; which animation of a direction list fits a direction comes with OutfitDirections.
#pragma once

#include <cstdint>
#include <vector>

#include "data/game/OutfitDirections.h"
#include "platform/wxPoint.h"

int32_t OppositeDirection(int32_t direction);
// The picture of a rotation of `count` pictures, the first one showing `offset`, for a direction.
int32_t RotationFrame(int32_t direction, int32_t offset, int32_t count);
// Milliseconds of idle time before a random animation; limits of 0 or less take the defaults.
int32_t RandomAnimationDelay(int32_t minimum, int32_t maximum);

struct TSoundLevel {
    int32_t volume;  // decibels, 0 at full size, at least -100
    int32_t balance; // -100 left to 100 right
};
TSoundLevel WalkingSoundLevel(float size, int32_t screenX, int32_t screenWidth);
// One frame's step of controller walking for a deflected stick.
wxPoint ControllerWalkStep(const wxPoint& stick, float size, int32_t speed);
