// ParticleBenchDevice: what the particle benchmarks draw on: a device whose vertex buffers copy
// what they are given, shaders that do nothing, and the editor's default system kept at a
// number of live particles.
#pragma once

#include <cstring>
#include <memory>
#include <vector>

#include "graphics/TBuffer.h"
#include "graphics/TShader.h"
#include "graphics/particles/EmitterShapes.h"
#include "graphics/particles/ParticleRenderHost.h"
#include "graphics/particles/TParticles.h"
#include "tests/graphics/FlagDevice.h"


// A clock that moves 16 ms a call: every update simulates one frame.
inline uint64_t NextParticleFrame() {
    // One counter serves all callers and is not reset: the first call gives 16, the second 32, and
    // a later benchmark goes on from where the last one stopped.
    static uint64_t frameClock = 0;
    return frameClock += 16;
}

// All three setters end in SetData, so an upload costs one real copy whichever of them the drawing
// code uses.
class CopyBuffer : public TBuffer {
public:
    void SetContents(int32_t size, const void* data) override { SetData(size, data); }
    void SetBytes(int32_t size, const void* data) override { SetData(size, data); }
    void SetData(int32_t size, const void* data) override {
        // The vector allocates only when it has to grow, so repeated uploads of the same size cost
        // just the copy.
        bytes.resize(size_t(size));
        std::memcpy(bytes.data(), data, size_t(size));
    }
    void Bind() override {}
    std::vector<uint8_t> bytes;
};

// Loading and IsValid report success so that callers go on to draw. The uniform location -1 is
// OpenGL's value for a uniform that does not exist.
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

// Serves as graphics device and particle render host at once. It registers itself on construction,
// so it has to be created before the first draw and outlive the last one.
class CopyDevice : public FlagDevice, public ParticleRenderHost {
public:
    CopyDevice() : FlagDevice(false) { SetParticleRenderHost(this); }
    ~CopyDevice() override {
        // The draw resources are released while this device is still the registered host; only
        // then is the registration taken back.
        ReleaseParticleDrawResources();
        SetParticleRenderHost(nullptr);
    }
    // The arguments are ignored, and the device keeps no pointer to the buffer it hands out.
    TBuffer* CreateBuffer(bool, bool, int32_t) override { return new CopyBuffer; }
    TShader* CreateShader() override { return new NullShader; }
    Matrix4 GetProjection() override { return Matrix4(); }
    void PrepareQuadIndices(int32_t) override {}
    TShader* GetUserShader(int32_t) override { return nullptr; }
    void CallShaderCallback(const std::string&, void*) override {}
};

// The editor's default system with emission fast enough to keep the maximum alive; the
// emitter is of the given kind.
template <class Kind = PointEmitter> std::unique_ptr<TParticles> MakeBenchSystem(int32_t particles) {
    auto system = std::make_unique<TParticles>();
    system->maximum = particles;
    // The rate follows the maximum, so a larger system is also refilled faster: 70,000 particles
    // get a rate of 70,000.
    system->creationRate = particles;
    system->frames.resize(1);
    auto emitter = std::make_unique<Kind>();
    emitter->centerX = 940, emitter->centerY = 540;
    // Sets the two ends of a range as curves with a single point at 0, so neither end changes
    // along its curve. For life, the minimum is 5 and the maximum 6.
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
    // Values come first, their positions second: visibility rises from 0 to 1 by 0.1, holds until
    // 0.9 and is back at 0 at 1.
    emitter->visibilityOverLife = ParticleCurve{{0, 1, 1, 0}, {0, 0.1f, 0.9f, 1}};
    emitter->colorOverLife = ParticleColorCurve{{0}, {0xffffff}};
    emitter->numberOfEmitted = ParticleCurve{{float(particles)}, {0}};
    // The system takes ownership here and the local pointer becomes null, so the emitter is filled
    // in before this line.
    system->emitter = std::move(emitter);
    return system;
}
