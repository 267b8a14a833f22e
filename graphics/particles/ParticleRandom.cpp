// The particle random generator and the calling thread's instance of it.
#include "graphics/particles/ParticleRandom.h"

// Mixes seeds and produces the random numbers that particle births draw, with one generator per
// thread.
uint64_t ParticleHash(uint64_t k) {
    k = ~k + (k << 21);
    k ^= k >> 24;
    k *= 265;
    k ^= k >> 14;
    k *= 21;
    k ^= k >> 28;
    k += k << 31;
    return k;
}

// A zero state would stay zero through the shifts and xors in Next, so it is hashed again.
ParticleRandomGenerator::ParticleRandomGenerator(uint64_t seed) : state(ParticleHash(seed)) {
    while (state == 0) state = ParticleHash(state);
}

float ParticleRandomGenerator::Next() {
    uint64_t x = state;
    x ^= x >> 12;
    x ^= x << 25;
    x ^= x >> 27;
    state = x;
    // Rounding to float can turn the largest products into exactly 1, so callers must allow for
    // it.
    return static_cast<float>(static_cast<double>(x * 0x2545F4914F6CDD1Dull) * 0x1p-64);
}

float ParticleRandom() {
    thread_local ParticleRandomGenerator generator;
    return generator.Next();
}

float ParticleRandomScaled(float scale) { return ParticleRandom() * scale; }
