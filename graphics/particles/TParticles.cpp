// Simulation step, batched drawing and text form of a particle system.
#include "graphics/particles/TParticles.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "graphics/Matrix3.h"
#include "graphics/Matrix4.h"
#include "graphics/TBuffer.h"
#include "graphics/TGraphicsSubSystem.h"
#include "graphics/TShader.h"
#include "graphics/TTexture.h"
#include "graphics/particles/NumberConversion.h"
#include "graphics/particles/ParticleRandom.h"
#include "graphics/particles/ParticleRenderHost.h"
#include "graphics/particles/ParticleStep.h"
#include "platform/SystemServices.h"

namespace {

constexpr int32_t kRingSize = 50;
constexpr int32_t kBatchParticles = 1000;
constexpr int32_t kVertexFloats = 9; // 36 bytes
constexpr int32_t kParticleBytes = 4 * kVertexFloats * 4;
// Both passes stream the pool; a particle is asked for this many slots before it is reached.
constexpr ptrdiff_t kPrefetchAhead = 8;

TParticles::Clock particleClock = GetTicks;
ParticleRenderHost* renderHost = nullptr;

struct DrawResources {
    std::unique_ptr<TBuffer> buffers[kRingSize];
    int32_t ring = 0;
    std::unique_ptr<TShader> shader;
};
DrawResources* resources = nullptr;

int32_t Now() { return static_cast<int32_t>(particleClock()); }

// A hue around the colour wheel, as the first colour of an appended particle.
void RandomHue(Particle& p) {
    float h = ParticleRandom() * 255 * 1.4117647f;
    if (h == 360) h = 0;
    const int sector = static_cast<int>(h / 60);
    const float f = h / 60 - float(sector);
    float rgb[3];
    switch (sector) {
    case 0: rgb[0] = 1, rgb[1] = f, rgb[2] = 0; break;
    case 1: rgb[0] = 1 - f, rgb[1] = 1, rgb[2] = 0; break;
    case 2: rgb[0] = 0, rgb[1] = 1, rgb[2] = f; break;
    case 3: rgb[0] = 0, rgb[1] = 1 - f, rgb[2] = 1; break;
    case 4: rgb[0] = f, rgb[1] = 0, rgb[2] = 1; break;
    default: rgb[0] = 1, rgb[1] = 0, rgb[2] = 1 - f; break;
    }
    p.red = static_cast<uint8_t>(rgb[0] * 255);
    p.green = static_cast<uint8_t>(rgb[1] * 255);
    p.blue = static_cast<uint8_t>(rgb[2] * 255);
    p.alpha = 0;
}

DrawResources* GetDrawResources(TGraphicsSubSystem& device) {
    if (!resources) {
        resources = new DrawResources;
        for (auto& buffer : resources->buffers)
            buffer.reset(device.CreateBuffer(false, true, kBatchParticles * kParticleBytes));
        resources->shader.reset(device.CreateShader());
    }
    if (resources->shader && !resources->shader->IsValid()) resources->shader->LoadFile("particleHaduken.bin");
    return resources;
}

void PrefetchAhead(const Particle& p, const Particle* end) {
    if (end - &p <= kPrefetchAhead) return;
    __builtin_prefetch(&p + kPrefetchAhead);
}

uint32_t PackColor(const Particle& p, float opacity) {
    const float scaled = p.alpha * 256 * opacity;
    const int32_t a = std::clamp(ClampToInt32(scaled), 0, 256);
    const uint32_t red = (uint32_t(p.red) * a) >> 8;
    const uint32_t green = (uint32_t(p.green) * a) >> 8;
    const uint32_t blue = (uint32_t(p.blue) * a) >> 8;
    return red | green << 8 | blue << 16 | uint32_t(std::min(a, 255)) << 24;
}

// What the four vertices of a quad share: the colour, centre, rotation and scale.
struct QuadShared {
    uint32_t color;
    float x, y, rotation, scale;
};

// A vertex: its corner and texture position, then what the quad shares. Field by field: a
// block copy of a struct just written would stall on its store forwarding.
void PutVertex(float* v, float x, float y, float u, float tv, const QuadShared& shared) {
    v[0] = x;
    v[1] = y;
    v[2] = u;
    v[3] = tv;
    std::memcpy(&v[4], &shared.color, 4);
    v[5] = shared.x;
    v[6] = shared.y;
    v[7] = shared.rotation;
    v[8] = shared.scale;
}

} // namespace

ParticleRenderHost* GetParticleRenderHost() { return renderHost; }
void SetParticleRenderHost(ParticleRenderHost* host) { renderHost = host; }

void ReleaseParticleDrawResources() {
    delete resources;
    resources = nullptr;
}

void TParticles::SetClock(Clock newClock) { particleClock = newClock ? newClock : GetTicks; }

TParticles::TParticles() : lastUpdateTime(Now()) {}

TParticles::~TParticles() = default;

void TParticles::Update() {
    for (auto& child : children) child->Update();
    const int32_t now = Now();
    const float dt = std::clamp(float(int64_t(now) - lastUpdateTime) / 1000.0f, 0.0f, 0.05f);
    lastUpdateTime = now;
    // A text with an unknown emitter type leaves none: there is nothing to simulate.
    if (!emitter) return;
    emitter->Advance(dt);
    const float f = dt / kParticleFrameSeconds;
    float& accumulator = emitter->emissionAccumulator;
    accumulator += emitter->numberOfEmitted.Evaluate(emitter->progress) * f;
    if (!(accumulator > -2e9f && accumulator < 2e9f)) accumulator = accumulator > 0 ? 2e9f : 0;
    const int32_t budget = ClampToInt32(accumulator);
    accumulator -= float(budget);

    int32_t emitted = 0;
    const size_t frameCount = std::max<size_t>(1, frames.size());
    const ParticleStep step(*emitter, dt, f);
    const Particle* const end = particles.data() + particles.size();
    for (Particle& p : particles) {
        PrefetchAhead(p, end);
        if (p.age == -1 || p.age >= p.life) {
            if (emitted < budget && livingCount < maximum) {
                if (p.age == -1) ++livingCount;
                emitter->InitParticle(p);
                p.x += 0.5f;
                p.y += 0.5f;
                ++emitted;
            } else if (p.age != -1) {
                p.age = -1;
                --livingCount;
            }
            continue;
        }
        step.Apply(p);
        if (!randomImage && double(p.age - p.lastImageChange) > imageDuration) {
            p.lastImageChange = p.age;
            p.imageIndex = (p.imageIndex + 1) % int64_t(frameCount);
        }
    }
    Emit(budget, emitted);
}

void TParticles::Emit(int32_t budget, int32_t& emitted) {
    while (emitted < creationRate && emitted < budget && livingCount < maximum) {
        Particle& p = particles.emplace_back();
        RandomHue(p);
        emitter->InitParticle(p);
        p.x += 0.5f;
        p.y += 0.5f;
        p.imageIndex = 0;
        if (randomImage)
            p.imageIndex = std::max<int64_t>(0, int64_t(std::floor((float(frames.size()) - 0.001f) * ParticleRandom())));
        ++livingCount;
        ++emitted;
    }
}

void TParticles::WarmUp() {
    for (int32_t i = 0; i < warmup; ++i) {
        lastUpdateTime = Now() - 16;
        Update();
    }
}

void TParticles::Draw(const Matrix3& transform, float opacity, void* callbackArgument) {
    for (auto& child : children) child->Draw(transform, opacity, callbackArgument);
    if (atlasTexture)
        atlasTexture->Bind(0);
    else if (pictureTexture)
        pictureTexture->Bind(0);
    TGraphicsSubSystem* device = GetGraphicsSubSystem();
    if (frames.empty() || !device || !renderHost) return;
    DrawResources& drawing = *GetDrawResources(*device);

    TShader* program = drawing.shader.get();
    if (shader > 0) {
        TShader* user = renderHost->GetUserShader(shader);
        if (user && user->IsValid()) program = user;
    }
    if (!program) return;
    program->Bind();
    const Matrix4 mvp = MultiplyMatrices(transform.ToMatrix4(), renderHost->GetProjection());
    program->SetMatrix4v("mvp_mat", mvp.m);
    program->SetInt("texel", 0);
    if (program->IsValid() && !program->callbackName.empty())
        renderHost->CallShaderCallback(program->callbackName, callbackArgument);
    program->BindTextures();

    struct Attribute {
        const char* name;
        int32_t components, offset, type;
    };
    static const Attribute attributes[] = {
        {"color", 4, 16, COMPONENT_UBYTE},    {"position", 2, 0, COMPONENT_FLOAT},
        {"uv", 2, 8, COMPONENT_FLOAT},        {"center", 2, 20, COMPONENT_FLOAT},
        {"rotation", 1, 28, COMPONENT_FLOAT}, {"scale", 1, 32, COMPONENT_FLOAT}};
    int32_t locations[6];
    for (int i = 0; i < 6; ++i)
        locations[i] = program->GetAttribLocation(attributes[i].name);

    // Quads are built into one batch's scratch, which stays in cache, and drawn batch by batch.
    vertexScratch.resize(size_t(kBatchParticles) * 4 * kVertexFloats);
    int32_t count = 0;
    const auto drawBatch = [&] {
        drawing.ring = (drawing.ring + 1) % kRingSize;
        TBuffer* buffer = drawing.buffers[drawing.ring].get();
        if (!buffer) return;
        buffer->SetData(count * kParticleBytes, vertexScratch.data());
        for (int i = 0; i < 6; ++i)
            if (locations[i] >= 0)
                device->SetVertexAttribute(locations[i], attributes[i].components, 36, attributes[i].offset,
                                           attributes[i].type);
        device->SetBlendFunc(BLEND_ONE, additive ? BLEND_ONE : BLEND_INV_SRC_ALPHA, 0, 0);
        renderHost->PrepareQuadIndices(count);
        device->DrawIndexedTriangles(0, count * 6);
    };
    const Particle* const end = particles.data() + particles.size();
    for (const Particle& p : particles) {
        PrefetchAhead(p, end);
        if (p.age == -1 || p.age > p.life) continue;
        const size_t frameIndex = p.imageIndex >= 0 && size_t(p.imageIndex) < frames.size() ? size_t(p.imageIndex) : 0;
        const ParticleFrame& frame = frames[frameIndex];
        const float s = p.size;
        const float left = p.x - s * frame.pivotX / frame.ratio;
        const float right = p.x + (1 - frame.pivotX) * s / frame.ratio;
        const float top = p.y - frame.pivotY * s;
        const float bottom = p.y + (1 - frame.pivotY) * s;
        const uint32_t color = PackColor(p, opacity);
        // Read before the first store, which the compiler cannot tell apart from the particle.
        const QuadShared shared{color, p.x, p.y, p.rotation, p.scale};
        const float u0 = frame.u, v0 = frame.v, u1 = frame.u + frame.width, v1 = frame.v + frame.height;
        float* v = &vertexScratch[size_t(count) * 4 * kVertexFloats];
        PutVertex(v, left, top, u0, v0, shared);
        PutVertex(v + kVertexFloats, right, top, u1, v0, shared);
        PutVertex(v + 2 * kVertexFloats, right, bottom, u1, v1, shared);
        PutVertex(v + 3 * kVertexFloats, left, bottom, u0, v1, shared);
        if (++count < kBatchParticles) continue;
        drawBatch();
        count = 0;
    }
    if (count > 0) drawBatch();
    device->SetBlendFunc(BLEND_ONE, BLEND_INV_SRC_ALPHA, 0, 0);
}

void TParticles::Serialize(std::string& out) const {
    char head[160];
    std::snprintf(head, sizeof head, "{warmup=%d,creationRate=%d,maximum=%d,transferMode=\"%s\",images={", warmup,
                  creationRate, maximum, additive ? "add" : "blend");
    out += head;
    for (const std::string& path : imagePaths) {
        out += "\"qelpath:";
        AppendParticleString(out, path);
        out += "\",";
    }
    out += "},imageChoice=";
    if (randomImage) {
        out += "\"rnd\"";
    } else {
        char duration[48];
        std::snprintf(duration, sizeof duration, "%g", imageDuration);
        out += duration;
    }
    // Without an emitter the key is left out rather than written without a value.
    if (emitter) {
        out += ",emitter=";
        emitter->Serialize(out);
    }
    out += '}';
}
