// Fifty skeletal characters animating on one 1280x720 scene, each posed at its own time and
// drawn by the renderer, against fifty picture animations covering the same screen area; and
// the allocations of a skeletal frame after warm-up. Run under xvfb-run (Mesa llvmpipe).
#include <benchmark/benchmark.h>

#include <GL/glew.h>
#include <SDL2/SDL.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "bench/AllocationCounter.h"
#include "graphics/Matrix3.h"
#include "graphics/bones/BonesSystem.h"
#include "graphics/bones/BonesVersionChoice.h"
#include "graphics/gl/TGraphicsSubSystemGL.h"
#include "graphics/render/GraphicsInterface.h"
#include "graphics/render/pictures/TRendererPictures.h"
#include "platform/PathFunctions.h"

namespace {

// Both benchmarks use the same character count and the same time step, so their frames cover the
// same stretch of animation.
constexpr int32_t kWidth = 1280, kHeight = 720, kCharacters = 50, kFrames = 8;
constexpr float kScale = 5.0f, kFrameTime = 1.0f / 60.0f;

std::string ReadFixture(const std::string& name) {
    // Binary mode keeps the bytes exactly as stored, since the sizes are handed on with the data.
    // A fixture that cannot be opened ends the process.
    std::ifstream in(std::string(QEL_TEST_DATA) + "/graphics/bones/" + name, std::ios::binary);
    if (!in) std::abort();
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// One stage serves both benchmarks. Its time runs on from one to the next, so the second starts at
// the phase where the first stopped.
struct Stage {
    SDL_Window* window = nullptr;
    std::unique_ptr<GraphicsInterface> renderer;
    std::unique_ptr<TRendererPictures> pictures;
    std::unique_ptr<BonesSystem> skeleton;
    std::vector<int32_t> instances;
    std::vector<std::shared_ptr<TSpriteHandle>> frames;
    float pictureWidth = 0, pictureHeight = 0;
    std::vector<float> x, y;
    float time = 0;

    Stage() {
        if (SDL_Init(SDL_INIT_VIDEO) != 0) std::abort();
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        window = SDL_CreateWindow("skeletal-bench", 0, 0, kWidth, kHeight, SDL_WINDOW_OPENGL);
        if (!window || !SDL_GL_CreateContext(window)) std::abort();
        // Frames as fast as they are drawn, not at the display's rate.
        SDL_GL_SetSwapInterval(0);
        SetApplicationWindow(window);
        auto* device = new TGraphicsSubSystemGL();
        SetGraphicsSubSystem(device);
        renderer =
            std::make_unique<GraphicsInterface>(device, false, 1, false, false, false, kWidth, kHeight);
        TRect viewport;
        if (!renderer->Init(kWidth, kHeight, kWidth, kHeight, viewport)) std::abort();
        pictures = std::make_unique<TRendererPictures>(*renderer);

        const std::string json = ReadFixture("figure-4x.json");
        const std::string atlas = ReadFixture("figure-4x.atlas");
        skeleton = CreateBonesSystem(json.data(), json.size());
        if (!skeleton) std::abort();
        // The last part of the path, x, is there for ExtractDirectory to cut off, which leaves the
        // folder of the fixtures.
        skeleton->LoadFromMemory(
            u"figure-4x.json", ExtractDirectory(FromOsPath(std::string(QEL_TEST_DATA) + "/graphics/bones/x")),
            json.data(), json.size(), atlas.data(), atlas.size());
        for (int32_t i = 0; i < kCharacters; ++i) {
            const int32_t instance = skeleton->StartAnimation("wave", true);
            if (instance < 0) std::abort();
            // Ten columns 120 apart and five rows 130 apart. The last character, i = 49, stands at
            // 80 + 9 * 120 = 1160 and 100 + 4 * 130 = 620, inside the 1280x720 window.
            x.push_back(float(80 + (i % 10) * 120));
            y.push_back(float(100 + (i / 10) * 130));
            // Scaled by the draw transform, as characters are drawn at their size.
            skeleton->SetPosition(instance, x.back() / kScale, y.back() / kScale);
            instances.push_back(instance);
        }
        // The bounds depend on the pose, so the first instance is posed at time 0 before it is
        // measured.
        skeleton->SetInstanceTime(instances[0], 0, true);
        const TRect bounds = skeleton->GetBounds(instances[0]);
        // The bounds are scaled like the drawn skeleton and cut to whole pixels, because the
        // textures made from them need whole sizes.
        const int32_t width = int32_t(float(bounds.width) * kScale);
        const int32_t height = int32_t(float(bounds.height) * kScale);
        pictureWidth = float(width);
        pictureHeight = float(height);

        // The picture animations' frames: the drawn skeleton's bounds in size, fully opaque.
        for (int32_t f = 0; f < kFrames; ++f) {
            // Every fourth byte is alpha and is set to 255. The colour bytes are multiplied by a
            // number from 3 to 10 that depends on the frame, and wrap at 256, so the eight frames
            // differ.
            std::vector<uint8_t> pixels(size_t(width) * size_t(height) * 4);
            for (size_t i = 0; i < pixels.size(); ++i)
                pixels[i] = (i % 4 == 3) ? 255 : uint8_t(i * (f + 3));
            std::shared_ptr<TSpriteHandle> handle;
            if (!pictures->CreateSpriteTexture(handle, pixels.data(), width, height, 4, width * 4, false))
                std::abort();
            frames.push_back(handle);
        }
    }

    // Ends both kinds of frame. Waiting in glFinish puts the drawing inside the measured time, and
    // the clock advances by a fixed sixtieth of a second, so the poses do not depend on how fast
    // the machine is.
    void Finish() {
        renderer->EndFrame(false, true);
        glFinish();
        renderer->Present();
        time += kFrameTime;
    }

    // Each character at its own phase: posed, then drawn.
    void SkeletalFrame() {
        const Matrix3 scaling = Matrix3::Scaling(kScale, kScale);
        renderer->BeginFrame(true, 0);
        for (int32_t i = 0; i < kCharacters; ++i) {
            const int32_t instance = instances[size_t(i)];
            // Characters are 0.013 s apart, which puts the last one 0.637 s ahead of the first, so
            // a frame needs many different poses.
            skeleton->SetInstanceTime(instance, time + float(i) * 0.013f, false);
            skeleton->Draw(instance, scaling, 1, 1, 1, 1);
        }
        Finish();
    }

    void PictureFrame() {
        renderer->BeginFrame(true, 0);
        for (int32_t i = 0; i < kCharacters; ++i) {
            // Plays ten pictures a second and starts over after eight. At time 1.0 the first
            // character shows picture 10 % 8 = 2, and the last, at 1.637, shows 16 % 8 = 0.
            const int32_t frame = int32_t((time + float(i) * 0.013f) * 10.0f) % kFrames;
            pictures->DrawSprite(frames[size_t(frame)], Matrix3::Identity(), x[size_t(i)], y[size_t(i)],
                                 pictureWidth, 1, 1, false, 0xffffffff, nullptr, true);
        }
        Finish();
    }
};

Stage& GetStage() {
    static Stage stage;
    return stage;
}

void BM_SkeletalCharacters50(benchmark::State& state) {
    Stage& s = GetStage();
    // Thirty untimed frames let buffers and caches reach their working size before allocations are
    // counted.
    for (int i = 0; i < 30; ++i)
        s.SkeletalFrame();
    const uint64_t before = AllocationCount();
    uint64_t frames = 0;
    for (auto _ : state) {
        s.SkeletalFrame();
        ++frames;
    }
    // The divisor falls back to 1 when no frame was run, which avoids a division by zero.
    state.counters["allocations_per_frame"] =
        double(AllocationCount() - before) / double(frames ? frames : 1);
    // Area of one character's scaled bounds, which is also the size of one picture, so it tells
    // how many pixels each side covers per character.
    state.counters["character_area_px"] = double(s.pictureWidth * s.pictureHeight);
}
BENCHMARK(BM_SkeletalCharacters50)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

void BM_PictureAnimations50(benchmark::State& state) {
    Stage& s = GetStage();
    // The same warm-up as for the skeletons, so that neither side is timed on its first frames.
    for (int i = 0; i < 30; ++i)
        s.PictureFrame();
    for (auto _ : state)
        s.PictureFrame();
}
BENCHMARK(BM_PictureAnimations50)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

} // namespace
