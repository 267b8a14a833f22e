// CharacterDirections: the arithmetic of character animations and walking: which animation of
// a direction list fits a direction, the frame of a rotation picture, random idle delays, the
// walking sound's level and the step of controller walking.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/wxPoint.h"

// Index into a list ordered by ascending direction: the nearest group of equal directions
// (ties to the lower, round the circle to the first), and within a group entry `groupIndex`
// when there is one; -1 for an empty list.
int32_t ChooseDirectionIndex(const std::vector<int32_t>& directions, int32_t direction, int32_t groupIndex);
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
