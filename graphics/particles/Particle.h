// Particle: one particle's values, as an emitter gives them birth and a step moves them; a
// system's pool keeps them four to a block. Age -1 marks a free slot.
#pragma once

#include <cstdint>
#include <limits>

struct Particle {
    float x = 0;
    float y = 0;
    float scale = 0;
    float rotation = 0;
    float alpha = 0;
    uint8_t red = 0;
    uint8_t green = 0;
    uint8_t blue = 0;
    float age = 0;
    float life = 0;
    float lastImageChange = 0;
    float spin = 0;
    float weight = 0;
    float velocity = 0;
    float direction = 0;
    float angularVelocity = 0;
    float motionRandomness = 0;
    float size = 0;
    float visibility = 0;
    int64_t imageIndex = 0;
    float motionRandomnessTimer = 0;
    // cos and sin of stepDirection: most particles keep their direction, so the step reuses them.
    float stepDirection = std::numeric_limits<float>::quiet_NaN();
    float stepCos = 0;
    float stepSin = 0;
};
