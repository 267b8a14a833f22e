// The player mode switch.
#include "audio/bus/PlayerModeFlag.h"

#include <atomic>

namespace soundengine {

static std::atomic<bool> playerMode{false};

bool PlayerModeFlag() {
    return playerMode.load();
}

void SetPlayerModeFlag(bool on) {
    playerMode.store(on);
}

} // namespace soundengine
