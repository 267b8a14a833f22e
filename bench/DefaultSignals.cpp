// Every benchmark program ends on SIGTERM and Ctrl+C. SDL_Init would otherwise turn both into a
// quit event that no benchmark reads. Its hint is set in the environment, not by SDL_SetHint:
// SDL_Quit clears the hints set by call, and several benchmarks start SDL again after it. The
// early priority runs this before any benchmark's own start-up code, some of which starts SDL.
#include <cstdlib>

namespace {

[[gnu::constructor(101)]] void KeepDefaultSignals() {
    setenv("SDL_NO_SIGNAL_HANDLERS", "1", 1);
}

} // namespace
