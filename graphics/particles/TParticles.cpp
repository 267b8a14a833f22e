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
#include "graphics/particles/ParticleRandom.h"
#include "graphics/particles/ParticleRenderHost.h"
#include "graphics/particles/ParticleStep.h"
#include "platform/NumberConversion.h"
#include "platform/SystemServices.h"

namespace {

constexpr int32_t kRingSize = 50;
constexpr int32_t kBatchParticles = 1000;
constexpr int32_t kVertexFloats = 9; // 36 bytes
constexpr int32_t kParticleBytes = 4 * kVertexFloats * 4;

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

// The frame a particle shows: its image, or the first frame for an index out of range.
const ParticleFrame& FrameOf(const std::vector<ParticleFrame>& frames, int64_t imageIndex) {
    return frames[imageIndex >= 0 && size_t(imageIndex) < frames.size() ? size_t(imageIndex) : 0];
}

// The quad's alpha, 0 to 256, from a particle's alpha times the draw's opacity.
int32_t QuadAlpha(float alpha, float opacity) {
    return std::clamp(ClampToInt32(alpha * 256 * opacity), 0, 256);
}

uint32_t PackColor(const ParticleBlock& block, size_t lane, int32_t a) {
    const uint32_t red = (uint32_t(block.red[lane]) * a) >> 8;
    const uint32_t green = (uint32_t(block.green[lane]) * a) >> 8;
    const uint32_t blue = (uint32_t(block.blue[lane]) * a) >> 8;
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

// The corners of a quad and where they sit in its frame.
struct QuadCorners {
    float left, right, top, bottom, u0, v0, u1, v1;
};

void PutQuad(float* v, const QuadCorners& c, const QuadShared& shared) {
    PutVertex(v, c.left, c.top, c.u0, c.v0, shared);
    PutVertex(v + kVertexFloats, c.right, c.top, c.u1, c.v0, shared);
    PutVertex(v + 2 * kVertexFloats, c.right, c.bottom, c.u1, c.v1, shared);
    PutVertex(v + 3 * kVertexFloats, c.left, c.bottom, c.u0, c.v1, shared);
}

// One lane's quad.
void PutLaneQuad(float* v, const ParticleBlock& block, size_t k, const std::vector<ParticleFrame>& frames,
                 float opacity) {
    const ParticleFrame& frame = FrameOf(frames, block.imageIndex[k]);
    const float s = block.size[k], x = block.x[k], y = block.y[k];
    const QuadCorners corners{x - s * frame.pivotX / frame.ratio, x + (1 - frame.pivotX) * s / frame.ratio,
                              y - frame.pivotY * s,             y + (1 - frame.pivotY) * s,
                              frame.u,                          frame.v,
                              frame.u + frame.width,            frame.v + frame.height};
    const QuadShared shared{PackColor(block, k, QuadAlpha(block.alpha[k], opacity)), x, y, block.rotation[k],
                            block.scale[k]};
    PutQuad(v, corners, shared);
}

// The four lanes' quads, worked out four at a time exactly as PutLaneQuad works out one.
void PutBlockQuads(float* v, const ParticleBlock& block, const std::vector<ParticleFrame>& frames, float opacity) {
    ParticleLanes pivotX, pivotY, ratio, u0, v0, u1, v1;
    for (size_t k = 0; k < ParticleBlock::kLanes; ++k) {
        const ParticleFrame& frame = FrameOf(frames, block.imageIndex[k]);
        pivotX[k] = frame.pivotX, pivotY[k] = frame.pivotY, ratio[k] = frame.ratio;
        u0[k] = frame.u, v0[k] = frame.v, u1[k] = frame.u + frame.width, v1[k] = frame.v + frame.height;
    }
    const ParticleLanes s = block.size;
    const ParticleLanes left = block.x - s * pivotX / ratio;
    const ParticleLanes right = block.x + (1 - pivotX) * s / ratio;
    const ParticleLanes top = block.y - pivotY * s;
    const ParticleLanes bottom = block.y + (1 - pivotY) * s;
    // QuadAlpha: NaN and anything below 0 give 0, anything above 256 gives 256.
    ParticleLanes scaled = block.alpha * 256 * opacity;
    scaled = scaled > 0 ? scaled : ParticleLanes{};
    scaled = scaled < 256 ? scaled : ParticleLanes{256, 256, 256, 256};
    const ParticleMask alpha = __builtin_convertvector(scaled, ParticleMask);
    for (size_t k = 0; k < ParticleBlock::kLanes; ++k) {
        const QuadCorners corners{left[k], right[k], top[k], bottom[k], u0[k], v0[k], u1[k], v1[k]};
        const QuadShared shared{PackColor(block, k, alpha[k]), block.x[k], block.y[k], block.rotation[k],
                                block.scale[k]};
        PutQuad(v + k * 4 * kVertexFloats, corners, shared);
    }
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
    const int64_t frameCount = int64_t(std::max<size_t>(1, frames.size()));
    // The time of the particle's last image change: its age when its image moves on now. The
    // change time is passed by value, as a lane of a block is no object to refer to.
    const auto nextImage = [&](float age, float lastImageChange, int64_t& imageIndex) {
        if (randomImage || !(double(age - lastImageChange) > imageDuration)) return lastImageChange;
        imageIndex = (imageIndex + 1) % frameCount;
        return age;
    };
    const ParticleStep step(*emitter, dt, f);
    for (size_t b = 0; b < particles.BlockCount(); ++b) {
        ParticleBlock& block = particles.Block(b);
        const size_t lanes = particles.LanesIn(b);
        if (lanes == ParticleBlock::kLanes && !AnyLane((block.age == -1) | (block.age >= block.life))) {
            step.Apply(block);
            for (size_t k = 0; k < lanes; ++k)
                block.lastImageChange[k] =
                    nextImage(block.age[k], block.lastImageChange[k], block.imageIndex[k]);
            continue;
        }
        // A free or expired slot is reborn in its place: lane by lane, so the draws stay in order.
        for (size_t k = 0; k < lanes; ++k) {
            Particle p = block.Get(k);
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
            } else {
                step.Apply(p);
                p.lastImageChange = nextImage(p.age, p.lastImageChange, p.imageIndex);
            }
            block.Set(k, p);
        }
    }
    Emit(budget, emitted);
}

void TParticles::Emit(int32_t budget, int32_t& emitted) {
    while (emitted < creationRate && emitted < budget && livingCount < maximum) {
        Particle p;
        RandomHue(p);
        emitter->InitParticle(p);
        p.x += 0.5f;
        p.y += 0.5f;
        p.imageIndex = 0;
        if (randomImage)
            p.imageIndex = std::max<int64_t>(0, int64_t(std::floor((float(frames.size()) - 0.001f) * ParticleRandom())));
        particles.Append(p);
        ++livingCount;
        ++emitted;
    }
}

// The editor's warm-up setting goes up to 360 steps (near six seconds); a text may hold any
// integer, and a billion steps held the reader for minutes, so larger counts run this many.
constexpr int32_t kMaxWarmupSteps = 360;

void TParticles::WarmUp() {
    for (int32_t i = 0; i < std::min(warmup, kMaxWarmupSteps); ++i) {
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
    for (size_t b = 0; b < particles.BlockCount(); ++b) {
        const ParticleBlock& block = particles.Block(b);
        const size_t lanes = particles.LanesIn(b);
        const ParticleMask skipped = (block.age == -1) | (block.age > block.life);
        if (lanes == ParticleBlock::kLanes && count + int32_t(lanes) <= kBatchParticles && !AnyLane(skipped)) {
            PutBlockQuads(&vertexScratch[size_t(count) * 4 * kVertexFloats], block, frames, opacity);
            count += int32_t(lanes);
            if (count == kBatchParticles) {
                drawBatch();
                count = 0;
            }
            continue;
        }
        for (size_t k = 0; k < lanes; ++k) {
            if (skipped[k]) continue;
            PutLaneQuad(&vertexScratch[size_t(count) * 4 * kVertexFloats], block, k, frames, opacity);
            if (++count < kBatchParticles) continue;
            drawBatch();
            count = 0;
        }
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
