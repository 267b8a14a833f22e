// The particle editor's preview frame (step, draw and the emitter's outline, through the preview
// tool's paint callback on a canvas) at 1,000, 10,000 and 70,000 live particles, beside the
// player's own step and draw of the same system: the editor should add nothing to that path.
#include <benchmark/benchmark.h>

#include "bench/ParticleBenchDevice.h"
#include "editor/canvas/TToolBox.h"
#include "editor/particles/DrawParticlePreview.h"
#include "editor/particles/TCallbackTool.h"
#include "graphics/Matrix3.h"

namespace {

template <class Frame> void RunFrames(benchmark::State& state, Frame frame) {
    CopyDevice device;
    TParticles::SetClock(NextParticleFrame);
    auto system = MakeBenchSystem<CircleEmitter>(int32_t(state.range(0)));
    system->emitter->radius = 200;
    system->emitter->innerRadius = 50;
    // Long enough for the system to reach its maximum.
    for (int i = 0; i < 400; ++i) system->Update();
    for (auto _ : state) frame(*system);
    TParticles::SetClock(nullptr);
    state.counters["particles"] = double(system->livingCount);
}

void PlayerStepAndDraw(benchmark::State& state) {
    RunFrames(state, [](TParticles& system) {
        system.Update();
        system.Draw(Matrix3(), 1, nullptr);
    });
}
BENCHMARK(PlayerStepAndDraw)->Arg(1000)->Arg(10000)->Arg(70000)->Unit(benchmark::kMillisecond);

void EditorPreviewFrame(benchmark::State& state) {
    TToolBox canvas;
    TParticles* shown = nullptr;
    TCallbackTool preview(&canvas);
    preview.system = &shown;
    preview.paintCallback = [&shown](IPaintBox* box) { DrawParticlePreview(box, shown); };
    RunFrames(state, [&](TParticles& system) {
        shown = &system;
        preview.Draw(&canvas);
    });
}
BENCHMARK(EditorPreviewFrame)->Arg(1000)->Arg(10000)->Arg(70000)->Unit(benchmark::kMillisecond);

} // namespace
