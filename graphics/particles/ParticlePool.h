// ParticlePool: a particle system's slots packed four to a block, each field of a block held for
// its four particles side by side, so one update or draw moves four particles with each vector
// operation while the pool is still read as one stream.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "graphics/particles/Particle.h"

// Four floats, or the four lanes of a comparison (all bits set where it holds).
using ParticleLanes = float __attribute__((vector_size(16)));
using ParticleMask = int32_t __attribute__((vector_size(16)));

inline bool AnyLane(ParticleMask mask) {
    uint64_t halves[2];
    std::memcpy(halves, &mask, sizeof halves);
    return (halves[0] | halves[1]) != 0;
}

struct ParticleBlock {
    static constexpr size_t kLanes = 4;

    // What drawing reads first, so a draw touches the front half of each block.
    ParticleLanes age, life, x, y, size, scale, rotation, alpha;
    uint8_t red[kLanes], green[kLanes], blue[kLanes];
    int64_t imageIndex[kLanes];
    ParticleLanes lastImageChange, spin, weight, velocity, direction, angularVelocity, motionRandomness,
        visibility, motionRandomnessTimer, stepDirection, stepCos, stepSin;

    Particle Get(size_t lane) const;
    void Set(size_t lane, const Particle& p);
};

class ParticlePool {
public:
    size_t size() const { return count; }
    size_t BlockCount() const { return blocks.size(); }
    ParticleBlock& Block(size_t b) { return blocks[b]; }
    const ParticleBlock& Block(size_t b) const { return blocks[b]; }
    // Lanes in use in block b: four in all but the last.
    size_t LanesIn(size_t b) const { return b + 1 < blocks.size() ? ParticleBlock::kLanes : count - b * ParticleBlock::kLanes; }

    Particle Get(size_t i) const { return blocks[i / ParticleBlock::kLanes].Get(i % ParticleBlock::kLanes); }
    void Set(size_t i, const Particle& p) { blocks[i / ParticleBlock::kLanes].Set(i % ParticleBlock::kLanes, p); }
    void Append(const Particle& p);
    void Clear();

private:
    std::vector<ParticleBlock> blocks;
    size_t count = 0;
};
