// Start-up to the first drawn frame: the player's game window (SDL2 window, OpenGL context,
// device and renderer at 1280x720) with one whole frame presented, against a bare SDL2 + GL
// program that opens the same window and draws one textured quad. Each iteration opens and
// closes its window. Runs on SDL's offscreen driver (Mesa llvmpipe through EGL).
#include <benchmark/benchmark.h>

#include <GL/glew.h>
#include <SDL2/SDL.h>

#include <cstdlib>

#include "bench/BareGLWindow.h"
#include "graphics/render/GraphicsInterface.h"
#include "player/startup/PlayerWindow.h"

namespace {

const bool offscreen = [] {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    return SDL_Init(SDL_INIT_VIDEO) == 0;
}();

void PlayerFirstFrame(benchmark::State& state) {
    if (!offscreen) state.SkipWithError("no SDL video");
    for (auto _ : state) {
        if (!CreateGameWindow({1280, 720}, {1280, 720})) state.SkipWithError("no game window");
        PlayerRenderer()->BeginFrame(true, 0);
        PlayerRenderer()->FillRect(TRect(100, 100, 64, 64), 0xFFFFFF, 1.0f);
        PlayerRenderer()->EndFrame(true, true);
        DestroyGameWindow();
    }
}
BENCHMARK(PlayerFirstFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

void BareFirstFrame(benchmark::State& state) {
    if (!offscreen) state.SkipWithError("no SDL video");
    for (auto _ : state) {
        BareGLWindow bare;
        if (!bare.Open(1280, 720)) state.SkipWithError("no context");
        bare.Frame();
        glFinish();
        bare.Close();
    }
}
BENCHMARK(BareFirstFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
