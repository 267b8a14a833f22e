// TParticles: a particle system: a pool of reused particle slots, the emitter that gives them
// birth and motion, their images, and the batched drawing of all particles as quads.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "graphics/particles/Emitter.h"
#include "graphics/particles/Particle.h"
#include "graphics/particles/ParticlePool.h"

class Matrix3;
class TTexture;

struct ParticleFrame {
    float u = 0;
    float v = 0;
    float width = 1;
    float height = 1;
    float unusedX = 0.5f;
    float unusedY = 0.5f;
    float pivotX = 0.5f;
    float pivotY = 0.5f;
    float ratio = 1; // image height / width
};

class TParticles {
public:
    using Clock = uint64_t (*)();
    // The millisecond clock of every system; SDL's by default.
    static void SetClock(Clock clock);

    TParticles();
    ~TParticles();
    TParticles(const TParticles&) = delete;
    TParticles& operator=(const TParticles&) = delete;

    void Update();
    // The warm-up of a new system: each of its warmup steps (360 at most) simulates 16 ms.
    void WarmUp();
    void Draw(const Matrix3& transform, float opacity, void* callbackArgument);
    void Serialize(std::string& out) const;

    int32_t creationRate = 0;
    int32_t maximum = 0;
    int32_t livingCount = 0;
    int32_t warmup = 0;
    std::unique_ptr<Emitter> emitter;
    ParticlePool particles;
    std::vector<ParticleFrame> frames;
    std::vector<float> vertexScratch; // one batch of quads
    std::vector<std::string> imagePaths;
    // Pivots given by the text's imageCenter, one per frame, for whoever builds the frames.
    std::vector<std::pair<float, float>> imageCenters;
    // Stands in for the single picture: the texture made from it.
    std::unique_ptr<TTexture> pictureTexture;
    std::unique_ptr<TTexture> atlasTexture;
    bool randomImage = false;
    bool additive = true;
    double imageDuration = 0;
    int32_t lastUpdateTime = 0;
    int32_t shader = -1;
    std::vector<std::unique_ptr<TParticles>> children;

private:
    void Emit(int32_t budget, int32_t& emitted);
};
