// Loading a 200 x 200 map with four layers from CSV and from Base64 with zlib, and drawing it
// whole (160,000 tiles, no culling) in a 1280x720 window. Run under xvfb-run (Mesa llvmpipe).
#include <benchmark/benchmark.h>

#include <GL/glew.h>
#include <SDL2/SDL.h>

#include <cstdlib>
#include <memory>
#include <string>

#include <zlib.h>

#include "files/Base64.h"
#include "graphics/Matrix3.h"
#include "graphics/gl/TGraphicsSubSystemGL.h"
#include "graphics/render/GraphicsInterface.h"
#include "graphics/render/pictures/TRendererPictures.h"
#include "runtime/tilemaps/TMXRenderer.h"
#include "runtime/tilemaps/TmxMapLoader.h"

namespace {

// Times the parsing of generated map texts in two encodings and the drawing of a loaded map
// through an OpenGL window. Both loaders share one loop and get the same cell values, differing
// only in how MapText packs them. Drawing needs its steps in order: window and context, device and
// renderer, then the map, and one untimed frame before the loop. The texts also spell the side out
// as 200, so kSide cannot be changed alone.
constexpr int kSide = 200;

std::string MapText(bool base64) {
    std::string text = R"(<?xml version="1.0" encoding="UTF-8"?>
<map version="1.8" orientation="orthogonal" width="200" height="200" tilewidth="16" tileheight="16">
<tileset firstgid="1" name="ground" tilewidth="16" tileheight="16"><image source="ground.png" width="128" height="128"/>
<tile id="3"/></tileset>
)";
    for (int layer = 0; layer < 4; ++layer) {
        std::string data, raw;
        for (int i = 0; i < kSide * kSide; ++i) {
            // Gives 0 to 64: 0 is an empty cell, and 1 to 64 are the 8 x 8 tiles of the 128-pixel
            // picture. In layer 0, cell 9 gets 63 and cell 10 gets 70 % 65 = 5.
            const uint32_t value = uint32_t((i * 7 + layer * 13) % 65);
            // A comma follows each value but the last, with a line break after every full row of
            // 200.
            data +=
                std::to_string(value) + (i + 1 < kSide * kSide ? (i % kSide == kSide - 1 ? ",\n" : ",") : "");
            // Binary TMX layers hold each cell as four bytes, lowest first, whatever the machine's
            // byte order: 64 becomes 40 00 00 00 in hex.
            for (int shift = 0; shift < 32; shift += 8)
                raw += char(value >> shift & 0xFF);
        }
        if (base64) {
            // compressBound gives the largest size the 160,000 raw bytes can pack to. compress
            // reads size as the room available and overwrites it with the length used, so only
            // that much of packed is encoded.
            uLongf size = compressBound(uLong(raw.size()));
            std::string packed(size, '\0');
            compress(reinterpret_cast<Bytef*>(packed.data()), &size,
                     reinterpret_cast<const Bytef*>(raw.data()), uLong(raw.size()));
            data = Base64Encode(packed.data(), int32_t(size));
        }
        text += "<layer id=\"" + std::to_string(layer + 1) + "\" name=\"l" + std::to_string(layer) +
                "\" width=\"200\" height=\"200\"><data encoding=\"" +
                (base64 ? "base64\" compression=\"zlib" : "csv") + "\">\n" + data + "\n</data></layer>\n";
    }
    return text + "</map>\n";
}

void Load(benchmark::State& state, bool base64) {
    const std::string text = MapText(base64);
    for (auto _ : state) {
        // A new map in each iteration, so every load starts from an empty one; its destruction is
        // timed too.
        TMXRenderer map;
        LoadTmxMap(map, "", text);
        benchmark::DoNotOptimize(map.layers.size());
    }
    // Counts the bytes of the encoded text, which differ between CSV and Base64. To compare the
    // two formats, use the time per iteration rather than the byte rate.
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}

void LoadCsv(benchmark::State& state) {
    Load(state, false);
}
void LoadBase64Zlib(benchmark::State& state) {
    Load(state, true);
}

// The test tileset: a 200 x 100 picture of 20 x 20 tiles, 50 of them.
std::string DrawnMapText() {
    std::string text =
        R"(<map orientation="orthogonal" width="200" height="200" tilewidth="20" tileheight="20">)"
        R"(<tileset firstgid="1" name="t" tilewidth="20" tileheight="20">)"
        R"(<image source="background-200x100.png" width="200" height="100"/></tileset>)";
    for (int layer = 0; layer < 4; ++layer) {
        text += R"(<layer name="l" width="200" height="200"><data encoding="csv">)";
        // The added 1 keeps the values within 1 to 50, so no cell is empty and all four layers
        // have a tile everywhere. Layer 3 starts at 1 + 39 = 40.
        for (int i = 0; i < kSide * kSide; ++i)
            text += std::to_string(1 + (i * 7 + layer * 13) % 50) + (i + 1 < kSide * kSide ? "," : "");
        text += "</data></layer>";
    }
    return text + "</map>";
}

void DrawWholeMap(benchmark::State& state) {
    constexpr int32_t kWidth = 1280, kHeight = 720;
    if (SDL_Init(SDL_INIT_VIDEO) != 0) std::abort();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_Window* window = SDL_CreateWindow("tilemap-bench", 0, 0, kWidth, kHeight, SDL_WINDOW_OPENGL);
    if (!window || !SDL_GL_CreateContext(window)) std::abort();
    // Asks for no waiting on the display's refresh, which could otherwise set the frame time.
    SDL_GL_SetSwapInterval(0);
    SetApplicationWindow(window);
    auto* device = new TGraphicsSubSystemGL();
    SetGraphicsSubSystem(device);
    auto renderer =
        std::make_unique<GraphicsInterface>(device, false, 1, false, false, false, kWidth, kHeight);
    TRect viewport;
    if (!renderer->Init(kWidth, kHeight, kWidth, kHeight, viewport)) std::abort();
    auto pictures = std::make_unique<TRendererPictures>(*renderer);
    TMXRenderer map;
    LoadTmxMap(map, std::string(QEL_TEST_DATA) + "/runtime/", DrawnMapText());
    const auto frame = [&] {
        renderer->BeginFrame(true, 0);
        map.Draw(Matrix3::Identity());
        renderer->EndFrame(false, true);
        // Blocks until OpenGL has carried out the frame's commands; without it the loop could time
        // little more than queueing them.
        glFinish();
        renderer->Present();
    };
    frame(); // loads the tileset
    for (auto _ : state)
        frame();
    // One frame counts as 4 * 200 * 200 = 160,000 tiles.
    state.SetItemsProcessed(int64_t(state.iterations()) * 4 * kSide * kSide);
    // The map itself lives until the function returns, after SDL has shut down, so its tilesets
    // are released here while the renderer and context still exist. The pictures were built on the
    // renderer and go before it, and the window goes last.
    map.tilesets.clear();
    pictures.reset();
    renderer.reset();
    SDL_DestroyWindow(window);
    SDL_Quit();
}

} // namespace

BENCHMARK(DrawWholeMap)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(LoadCsv)->Unit(benchmark::kMillisecond);
BENCHMARK(LoadBase64Zlib)->Unit(benchmark::kMillisecond);
