// Birth positions of the emitter shapes.
#include "graphics/particles/EmitterShapes.h"

#include <cmath>

#include "graphics/particles/ParticleRandom.h"

// Chooses where a new particle starts for each geometric shape, relative to centerX and centerY.
void PointEmitter::PlaceParticle(Particle& p) {
    p.x = centerX;
    p.y = centerY;
}

void LineEmitter::Advance(float dt) {
    Emitter::Advance(dt);
    directionX = std::cos(angle);
    directionY = std::sin(angle);
}

void LineEmitter::PlaceParticle(Particle& p) {
    // Maps the draw to -1 ... 1, so length reaches to either side of the centre.
    const float s = 2 * ParticleRandom() - 1;
    p.x = centerX + s * length * std::cos(angle);
    p.y = centerY + s * length * std::sin(angle);
}

void BoxEmitter::PlaceParticle(Particle& p) {
    p.y = centerY + (ParticleRandom() - 0.5f) * sizeY;
    p.x = centerX + (ParticleRandom() - 0.5f) * sizeX;
}

void SquareEmitter::PlaceParticle(Particle& p) {
    auto offset = [this](float center) {
        // The sign of a picks the side and its size the distance beyond innerRadius. With radius
        // 10 and innerRadius 4, a draw of 0.75 gives a = 3 and center + 7, while 0.25 gives center
        // - 7.
        const float a = (2 * ParticleRandom() - 1) * (radius - innerRadius);
        return a > 0 ? center + innerRadius + a : center + a - innerRadius;
    };
    p.x = offset(centerX);
    p.y = offset(centerY);
}

void CircleEmitter::PlaceParticle(Particle& p) {
    // With innerRadius 0 the square root spreads births evenly over the disc: a draw of 0.25 gives
    // half the radius, which encloses a quarter of the area.
    const float distance = std::sqrt(ParticleRandom()) * (radius - innerRadius) + innerRadius;
    const float turn = ParticleRandom() * 6.28f;
    p.x = centerX + std::cos(turn) * distance;
    p.y = centerY - std::sin(turn) * distance;
}
