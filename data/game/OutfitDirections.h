// OutfitDirections: which of an outfit's directed animations a direction takes, and which of
// them show anything. The player picks a character's animations by them; the editor warns of a
// character that starts facing a direction nobody drew.
#pragma once

#include <cstdint>
#include <vector>

#include "data/model/TQelObjRef.h"

// Index into a list ordered by ascending direction: the nearest group of equal directions
// (ties to the lower, round the circle to the first), and within a group entry `groupIndex`
// when there is one; -1 for an empty list.
int32_t ChooseDirectionIndex(const std::vector<int32_t>& directions, int32_t direction, int32_t groupIndex);
// Whether the animation shows anything: frames, or an outfit model or skeleton that draws it.
bool AnimationHasFrames(const TQelObjRef& animation);
// An outfit's animation list as the direction choice takes it: ordered by ascending direction
// (those of one direction in the outfit's order), and only the animations that show something,
// unless none does: a character then faces the nearest direction it can be seen in rather than
// one nobody drew.
void ArrangeDirectedAnimations(std::vector<TQelObjRef>& animations);
// Whether the standing animation that the character's current outfit gives for its starting
// direction (before the arrangement above) shows nothing. False without an outfit or standing
// animations.
bool StartsFacingNoFrames(const TQelObjRef& character);
