// The process-wide player mode switch: on in the player (set at start-up), off in the editor,
// where the audio registries rebuild or drop their nodes at once since the author edits them.
#pragma once

namespace soundengine {

bool PlayerModeFlag();
void SetPlayerModeFlag(bool on);

} // namespace soundengine
