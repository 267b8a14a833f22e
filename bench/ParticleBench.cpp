// Updating and drawing 70,000 particles (the editor's default maximum) per frame through a
// device whose vertex buffers copy what they are given, against a plain copy of the same
// number of vertex bytes (the memory bandwidth the upload alone needs).
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <vector>

#include "graphics/Matrix3.h"
#include "graphics/TBuffer.h"
#include "graphics/TShader.h"
#include "graphics/particles/EmitterShapes.h"
#include "graphics/particles/ParticleRenderHost.h"
#include "graphics/particles/TParticles.h"
#include "tests/graphics/FlagDevice.h"

namespace {

constexpr int32_t kParticles = 70000;
constexpr int64_t kVertexBytesPerFrame = int64_t(kParticles) * 144;

uint64_t frameClock = 0;
uint64_t NextFrame() { return frameClock += 16; }

class CopyBuffer : public TBuffer {
public:
    void SetContents(int32_t size, const void* data) override { SetData(size, data); }
    void SetBytes(int32_t size, const void* data) override { SetData(size, data); }
    void SetData(int32_t size, const void* data) override {
        bytes.resize(size_t(size));
        std::memcpy(bytes.data(), data, size_t(size));
    }
    void Bind() override {}
    std::vector<uint8_t> bytes;
};

class NullShader : public TShader {
public:
    bool LoadFile(const std::string&) override { return true; }
    bool LoadBinary(const std::string&, const std::string&) override { return true; }
    void Bind() override {}
    void BindTextures() override {}
    bool IsValid() const override { return true; }
    void SetInt(const std::string&, int32_t) override {}
    void SetIntAt(int32_t, int32_t) override {}
    void SetFloat(const std::string&, float) override {}
    void SetVec2v(const std::string&, const float*) override {}
    void SetVec2(const std::string&, float, float) override {}
    void SetVec3v(const std::string&, const float*) override {}
    void SetVec3(const std::string&, float, float, float) override {}
    void SetVec4v(const std::string&, const float*) override {}
    void SetVec4(const std::string&, float, float, float, float) override {}
    void SetMatrix3v(const std::string&, const float*) override {}
    void SetMatrix3(const std::string&, const Matrix3&) override {}
    void SetMatrix4v(const std::string&, const float*) override {}
    void SetMatrix4Array(const std::string&, int32_t, const float*) override {}
    void SetMatrix4(const std::string&, const Matrix4&) override {}
    void SetTexture(const std::string&, TFramebuffer*) override {}
    void SetTextureFile(const std::string&, const std::string&) override {}
    void SetTextureSampling(const std::string&, int32_t, float, float, float, float) override {}
    int32_t GetUniformLocation(const std::string&) override { return -1; }
    int32_t GetAttribLocation(const std::string&) override { return 0; }
};

class CopyDevice : public FlagDevice, public ParticleRenderHost {
public:
    CopyDevice() : FlagDevice(false) { SetParticleRenderHost(this); }
    ~CopyDevice() override {
        ReleaseParticleDrawResources();
        SetParticleRenderHost(nullptr);
    }
    TBuffer* CreateBuffer(bool, bool, int32_t) override { return new CopyBuffer; }
    TShader* CreateShader() override { return new NullShader; }
    Matrix4 GetProjection() override { return Matrix4(); }
    void PrepareQuadIndices(int32_t) override {}
    TShader* GetUserShader(int32_t) override { return nullptr; }
    void CallShaderCallback(const std::string&, void*) override {}
};

// The editor's default system with emission fast enough to keep the maximum alive.
std::unique_ptr<TParticles> MakeSystem() {
    auto system = std::make_unique<TParticles>();
    system->maximum = kParticles;
    system->creationRate = kParticles;
    system->frames.resize(1);
    auto emitter = std::make_unique<PointEmitter>();
    emitter->centerX = 940, emitter->centerY = 540;
    const auto pair = [](ParticleCurvePair& p, float low, float high) {
        p.minimum = ParticleCurve{{low}, {0}};
        p.maximum = ParticleCurve{{high}, {0}};
    };
    pair(emitter->emissionDirection, 0, 3.14f);
    pair(emitter->visibility, 0.6f, 0.9f);
    pair(emitter->velocity, 0.2f, 3);
    pair(emitter->life, 5, 6);
    pair(emitter->size, 10, 30);
    pair(emitter->rotation, 0, 6.28f);
    emitter->velocityOverLife = emitter->sizeOverLife = ParticleCurve{{1}, {0}};
    emitter->visibilityOverLife = ParticleCurve{{0, 1, 1, 0}, {0, 0.1f, 0.9f, 1}};
    emitter->colorOverLife = ParticleColorCurve{{0}, {0xffffff}};
    emitter->numberOfEmitted = ParticleCurve{{float(kParticles)}, {0}};
    system->emitter = std::move(emitter);
    return system;
}

void UpdateAndDraw70000Particles(benchmark::State& state) {
    CopyDevice device;
    TParticles::SetClock(NextFrame);
    auto system = MakeSystem();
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
