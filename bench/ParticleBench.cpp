// Updating and drawing 70,000 particles (the editor's default maximum) per frame through a
// device whose vertex buffers copy what they are given, against a plain copy of the same
// number of vertex bytes (the memory bandwidth the upload alone needs).
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <vector>

#include "bench/ParticleBenchDevice.h"
#include "graphics/Matrix3.h"

namespace {

constexpr int32_t kParticles = 70000;
constexpr int64_t kVertexBytesPerFrame = int64_t(kParticles) * 144;

void UpdateAndDraw70000Particles(benchmark::State& state) {
    CopyDevice device;
    TParticles::SetClock(NextParticleFrame);
    auto system = MakeBenchSystem(kParticles);
    for (int i = 0; i < 3; ++i) system->Update();
    for (auto _ : state) {
        system->Update();
        system->Draw(Matrix3(), 1, nullptr);
    }
    TParticles::SetClock(nullptr);
    state.counters["particles"] = double(system->livingCount);
    state.counters["vertex bytes per frame"] = double(kVertexBytesPerFrame);
    state.SetBytesProcessed(state.iterations() * kVertexBytesPerFrame);
}
BENCHMARK(UpdateAndDraw70000Particles)->Unit(benchmark::kMillisecond);

// The reference: copying one frame's vertex bytes from a scratch buffer into 70 upload
// buffers, which is all the memory traffic the draw needs beyond writing the scratch.
void CopyOneFrameOfVertexBytes(benchmark::State& state) {
    std::vector<uint8_t> scratch(size_t(kVertexBytesPerFrame), 1);
    std::vector<std::vector<uint8_t>> buffers(70, std::vector<uint8_t>(144000));
    for (auto _ : state) {
        for (size_t b = 0; b < buffers.size(); ++b) std::memcpy(buffers[b].data(), &scratch[b * 144000], 144000);
        benchmark::DoNotOptimize(buffers.back().data());
    }
    state.SetBytesProcessed(state.iterations() * kVertexBytesPerFrame);
}
BENCHMARK(CopyOneFrameOfVertexBytes)->Unit(benchmark::kMillisecond);

} // namespace
