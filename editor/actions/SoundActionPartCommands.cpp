/*
 * Sorts command numbers by their use of sound; the balance test builds on the sound test, so other
 * commands fail both.
 */
#include "editor/actions/SoundActionPartCommands.h"

namespace {
enum SoundCommand : int32_t { kPlaySound = 24, kSetMusic = 59, kPlayLoopedSound = 72, kFadeSound = 166 };
} // namespace

bool IsSoundActionPartCommand(int32_t command) {
    return command == kPlaySound || command == kSetMusic || command == kPlayLoopedSound || command == kFadeSound;
}

bool SoundActionPartHasBalance(int32_t command) {
    return IsSoundActionPartCommand(command) && command != kFadeSound;
}
