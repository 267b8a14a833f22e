#include "editor/actions/SoundActionPartCommands.h"

bool IsSoundActionPartCommand(int32_t command) {
    // Play sound, set music, play looped sound and fade sound.
    return command == 24 || command == 59 || command == 72 || command == 166;
}
