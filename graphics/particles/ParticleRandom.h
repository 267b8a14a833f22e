// The particle random generator: xorshift64* seeded through a 64-bit integer hash, giving
// floats in [0, 1]. Every thread draws from its own state, so the audio thread's draws never
// race the main thread's and the main thread's sequence stays the same on every run.
#pragma once

#include <cstdint>

uint64_t ParticleHash(uint64_t key);

class ParticleRandomGenerator {
public:
    explicit ParticleRandomGenerator(uint64_t seed = 88172645463325252ull);
    float Next();

private:
    uint64_t state;
};

// A draw from the calling thread's generator.
float ParticleRandom();
float ParticleRandomScaled(float scale);
