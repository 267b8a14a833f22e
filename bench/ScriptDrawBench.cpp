// Ten frame hooks drawing 100 sprites each, a frame of 1,000 script draws, against the same
// draws issued from C++ through the same pictures and renderer. The hook strings are compiled
// once. Run under xvfb-run (Mesa llvmpipe).
#include <benchmark/benchmark.h>

#include <GL/glew.h>
#include <SDL2/SDL.h>
#include <lua.hpp>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "data/game/TQuelvarineGame.h"
#include "graphics/Matrix3.h"
#include "graphics/gl/TGraphicsSubSystemGL.h"
#include "graphics/pictures/TPictureIO.h"
#include "graphics/render/GraphicsInterface.h"
#include "graphics/render/pictures/TRendererPictures.h"
#include "lua/LuaState.h"
#include "player/script/LuaFrameHooks.h"
#include "player/script/LuaSpriteHandle.h"
#include "player/script/PlayerCommands.h"
#include "player/script/ScriptRenderer.h"
#include "script/commands/CommandSystem.h"

namespace {

// The Lua text below repeats the first two numbers as the literals 10 and 100, so a change here
// must be made there too, or the two sides no longer draw the same sprites.
constexpr int32_t kHooks = 10, kSpritesPerHook = 100, kPictureSize = 32;

struct ScriptScene {
    SDL_Window* window = nullptr;
    std::unique_ptr<GraphicsInterface> renderer;
    std::unique_ptr<TRendererPictures> pictures;
    TQuelvarineGame game;
    std::vector<TPictureIO*> own; // the C++ side's pictures
    std::vector<float> x, y;

    ScriptScene() {
        if (SDL_Init(SDL_INIT_VIDEO) != 0) std::abort();
        // SDL reads the context attributes when it creates the window and the context, so they
        // must be set before both. The graphics device is created after that, once a context is
        // current.
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
        window = SDL_CreateWindow("script-draw-bench", 0, 0, 640, 480, SDL_WINDOW_OPENGL);
        if (!window || !SDL_GL_CreateContext(window)) std::abort();
        SetApplicationWindow(window);
        auto* device = new TGraphicsSubSystemGL();
        SetGraphicsSubSystem(device);
        renderer = std::make_unique<GraphicsInterface>(device, false, 1, false, false, false, 640, 480);
        TRect viewport;
        if (!renderer->Init(640, 480, 640, 480, viewport)) std::abort();
        pictures = std::make_unique<TRendererPictures>(*renderer);
        SetScriptRenderer(renderer.get());
        RegisterPlayerCommands(&game, u"", u"");
        // A fixed seed gives the same positions in every run. The shift drops the low bits, which
        // vary least in this kind of generator. Positions stay below 600 and 440, which leaves at
        // least 40 pixels to the right and bottom edges for a 32-pixel picture.
        uint32_t seed = 12345;
        for (int32_t i = 0; i < kSpritesPerHook; ++i) {
            seed = seed * 1103515245u + 12345u;
            x.push_back(float((seed >> 8) % 600u));
            seed = seed * 1103515245u + 12345u;
            y.push_back(float((seed >> 8) % 440u));
        }
        lua_State* state = GetLuaState();
        // The positions are whole numbers, so writing them as integers loses nothing and both
        // sides draw at the same places. Lua accepts the comma left after the last number.
        std::string positions = "xs, ys = {";
        for (float v : x) positions += std::to_string(int(v)) + ",";
        positions += "}, {";
        for (float v : y) positions += std::to_string(int(v)) + ",";
        positions += "}\nsprites = {}\nfor k = 1, 10 do sprites[k] = debug.getregistry()['Quelvarine.Sprite'].new() end";
        if (luaL_dostring(state, positions.c_str()) != LUA_OK) std::abort();
        for (int32_t k = 1; k <= kHooks; ++k) {
            // All four channels get the same value, from 20 for the first hook to 200 for the
            // tenth, so each hook has its own shade and opacity.
            std::vector<uint8_t> pixels(size_t(kPictureSize) * kPictureSize * 4, uint8_t(20 * k));
            lua_getglobal(state, "sprites");
            lua_rawgeti(state, -1, k);
            // The reference outlives the stack entry it was read from because the global table
            // sprites still holds the sprite after the stack is cleared.
            TPictureIO& scripted = *CheckLuaSpriteHandle(state, -1)->picture;
            lua_settop(state, 0);
            Fill(scripted, pixels);
            own.push_back(new TPictureIO());
            Fill(*own.back(), pixels);
            // A hook copies its sprite and both position tables into locals first, so the 100
            // passes of its loop do not look up those globals again.
            AddFrameHook("local s, xs, ys = sprites[" + std::to_string(k) +
                             "], xs, ys\n"
                             "for i = 1, 100 do s.position = {x = xs[i], y = ys[i]} graphics.drawSprite(s) end",
                         0);
        }
    }
    // Pictures go before the renderer they were drawn with, and the script side's renderer pointer
    // is cleared before the renderer is destroyed. TRendererPictures was built on the renderer, so
    // it is reset first.
    ~ScriptScene() {
        for (TPictureIO* picture : own) delete picture;
        ShutdownCommandSystem();
        SetScriptRenderer(nullptr);
        pictures.reset();
        renderer.reset();
    }
    static void Fill(TPictureIO& picture, std::vector<uint8_t>& pixels) {
        picture.SetPath(TUtf8String("bench.png"));
        picture.SetSize(kPictureSize, kPictureSize);
        picture.SetPixels(pixels.data(), kPictureSize, kPictureSize, 4);
    }
    // glFinish waits until the driver has completed the drawing. Without it, a frame's time could
    // cover little more than queueing the commands.
    void EndFrame() {
        renderer->EndFrame(false, true);
        glFinish();
        renderer->Present();
    }
};

// The scene is created on the first call and then shared, so window, context and pictures are set
// up once, outside both timed loops.
ScriptScene& Scene() {
    static ScriptScene scene;
    return scene;
}

void BM_FrameOfTenScriptHooks(benchmark::State& state) {
    ScriptScene& scene = Scene();
    for (auto _ : state) {
        scene.renderer->BeginFrame(true, 0);
        RunFrameHooks(0);
        scene.EndFrame();
    }
    state.SetItemsProcessed(state.iterations() * kHooks * kSpritesPerHook);
}
// Wall-clock time is used because the wait in glFinish and any work on driver threads would be
// missing from the CPU time of this thread.
BENCHMARK(BM_FrameOfTenScriptHooks)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

void BM_FrameOfTheSameDrawsFromCpp(benchmark::State& state) {
    ScriptScene& scene = Scene();
    for (auto _ : state) {
        scene.renderer->BeginFrame(true, 0);
        // Draws in the order the hooks were added: all 100 positions with one picture, then the
        // next, so both sides change pictures equally often.
        for (TPictureIO* picture : scene.own) {
            for (int32_t i = 0; i < kSpritesPerHook; ++i) {
                picture->SetPosition(wxPoint(int32_t(scene.x[size_t(i)]), int32_t(scene.y[size_t(i)])));
                picture->Draw(Matrix3::Identity(), 1.0f, 0xFFFFFF, 1.0f, nullptr);
            }
        }
        scene.EndFrame();
    }
    state.SetItemsProcessed(state.iterations() * kHooks * kSpritesPerHook);
}
BENCHMARK(BM_FrameOfTheSameDrawsFromCpp)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

} // namespace
