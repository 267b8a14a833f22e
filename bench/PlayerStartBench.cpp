// Start-up to the first drawn frame: the player's game window (SDL2 window, OpenGL context,
// device and renderer at 1280x720) with one whole frame presented, against a bare SDL2 + GL
// program that opens the same window and draws one textured quad. Each iteration opens and
// closes its window. Runs on SDL's offscreen driver (Mesa llvmpipe through EGL).
#include <benchmark/benchmark.h>

#include <GL/glew.h>
#include <SDL2/SDL.h>

#include <cstdlib>
#include <vector>

#include "graphics/render/GraphicsInterface.h"
#include "player/PlayerWindow.h"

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
BENCHMARK(PlayerFirstFrame)->Unit(benchmark::kMillisecond);

void BareFirstFrame(benchmark::State& state) {
    if (!offscreen) state.SkipWithError("no SDL video");
    std::vector<uint8_t> pixels(64 * 64 * 4, 200);
    for (auto _ : state) {
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 720,
                                              SDL_WINDOW_OPENGL);
        SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
        if (!context) state.SkipWithError("no context");
        glewExperimental = GL_TRUE;
        glewInit();
        GLuint texture = 0;
        glGenTextures(1, &texture);
        glBindTexture(GL_TEXTURE_2D, texture);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 64, 64, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        glClear(GL_COLOR_BUFFER_BIT);
        glEnable(GL_TEXTURE_2D);
        glBegin(GL_QUADS);
        glTexCoord2f(0, 0);
        glVertex2f(-0.5f, -0.5f);
        glTexCoord2f(1, 0);
        glVertex2f(0.5f, -0.5f);
        glTexCoord2f(1, 1);
        glVertex2f(0.5f, 0.5f);
        glTexCoord2f(0, 1);
        glVertex2f(-0.5f, 0.5f);
        glEnd();
        SDL_GL_SwapWindow(window);
        glFinish();
        glDeleteTextures(1, &texture);
        SDL_GL_DeleteContext(context);
        SDL_DestroyWindow(window);
    }
}
BENCHMARK(BareFirstFrame)->Unit(benchmark::kMillisecond);

} // namespace
