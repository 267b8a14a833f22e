// qelplayer: runs a packed game.
#include "platform/MemoryFunctions.h"
#include "platform/SystemLibraryLeaks.h"
#include "player/PlayerMain.h"

#if defined(__SANITIZE_ADDRESS__)
// A sanitized player's leak check at its end reports the program's leaks only.
extern "C" const char* __lsan_default_suppressions() {
    return SystemLibraryLeakSuppressions();
}
#endif

int main(int argc, char** argv) {
    // The game's load parses and compiles its scripts first thing.
    BackHeapsWithHugePages();
    return PlayerMain(argc, argv);
}
