// ParticleStep: one update's motion of the living particles. What is the same for every particle
// of the update (which curves are constant and their values, the emitter's switches, dt) is read
// once when the step is made, so the system's loop runs the motion inline without it. A block of
// four living particles moves lane by lane in vector operations, each lane exactly as one
// particle would; random draws, direction changes and colour curves go lane by lane in order.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "graphics/particles/Emitter.h"
#include "graphics/particles/Particle.h"
#include "graphics/particles/ParticleCurve.h"
#include "graphics/particles/ParticlePool.h"
#include "graphics/particles/ParticleRandom.h"

// One frame at 60 frames per second, the unit of the per-frame rates.
constexpr float kParticleFrameSeconds = 0.01666666f;

class ParticleStep {
public:
    ParticleStep(const Emitter& emitter, float dt, float frameFactor)
        : angularVelocity(emitter.angularVelocityOverLife), motionRandomness(emitter.motionRandomnessOverLife),
          velocity(emitter.velocityOverLife), weight(emitter.weightOverLife), spin(emitter.spinOverLife),
          size(emitter.sizeOverLife), visibility(emitter.visibilityOverLife), colors(&emitter.colorOverLife),
          hasColor(!emitter.colorOverLife.colors.empty() && !emitter.colorOverLife.times.empty()),
          constantColor(emitter.colorOverLife.IsConstant()),
          color(constantColor ? emitter.colorOverLife.Evaluate(0) : 0),
          directionToRotation(emitter.directionToRotation),
          directionToRotationOffset(emitter.directionToRotationOffset), dt(dt), f(frameFactor) {}

    // Moves a living particle by dt seconds.
    void Apply(Particle& p) const {
        const float oldX = p.x, oldY = p.y;
        p.age += dt;
        const float t = p.age / p.life;
        if (p.angularVelocity != 0) p.direction += angularVelocity.At(t) * p.angularVelocity * f;
        if (p.motionRandomness > 0) {
            p.motionRandomnessTimer += dt;
            if (p.motionRandomnessTimer >= kParticleFrameSeconds) {
                p.motionRandomnessTimer = 0;
                const float r = ParticleRandom();
                p.direction += motionRandomness.At(t) * (2 * r - 1) * p.motionRandomness;
            }
        }
        const float speed = velocity.At(t) * p.velocity;
        if (p.direction != p.stepDirection) {
            p.stepDirection = p.direction;
            p.stepCos = std::cos(p.direction);
            p.stepSin = std::sin(p.direction);
        }
        p.x += p.stepCos * speed * f;
        p.y += p.stepSin * speed * f;
        if (p.weight != 0) p.y += weight.At(t) * p.weight * f;
        if (p.spin != 0) p.rotation += spin.At(t) * p.spin * f;
        if (directionToRotation) p.rotation = directionToRotationOffset - ApproximateAngle(p.x - oldX, p.y - oldY);
        p.scale = size.At(t);
        p.alpha = visibility.At(t) * p.visibility;
        if (hasColor) {
            const uint32_t now = constantColor ? color : colors->Evaluate(t);
            p.red = now & 0xFF;
            p.green = (now >> 8) & 0xFF;
            p.blue = (now >> 16) & 0xFF;
        }
    }

    // Moves the four particles of a block, every one of them living, by dt seconds.
    void Apply(ParticleBlock& b) const {
        const ParticleLanes oldX = b.x, oldY = b.y;
        b.age += dt;
        const ParticleLanes t = b.age / b.life;
        const ParticleMask turning = b.angularVelocity != 0;
        if (AnyLane(turning))
            b.direction = turning ? b.direction + angularVelocity.At(t) * b.angularVelocity * f : b.direction;
        if (AnyLane(b.motionRandomness > 0)) {
            for (size_t k = 0; k < ParticleBlock::kLanes; ++k) {
                if (!(b.motionRandomness[k] > 0)) continue;
                b.motionRandomnessTimer[k] += dt;
                if (!(b.motionRandomnessTimer[k] >= kParticleFrameSeconds)) continue;
                b.motionRandomnessTimer[k] = 0;
                const float r = ParticleRandom();
                b.direction[k] += motionRandomness.At(t[k]) * (2 * r - 1) * b.motionRandomness[k];
            }
        }
        const ParticleLanes speed = velocity.At(t) * b.velocity;
        if (AnyLane(b.direction != b.stepDirection)) {
            for (size_t k = 0; k < ParticleBlock::kLanes; ++k) {
                if (!(b.direction[k] != b.stepDirection[k])) continue;
                b.stepDirection[k] = b.direction[k];
                b.stepCos[k] = std::cos(b.direction[k]);
                b.stepSin[k] = std::sin(b.direction[k]);
            }
        }
        b.x += b.stepCos * speed * f;
        b.y += b.stepSin * speed * f;
        const ParticleMask heavy = b.weight != 0;
        if (AnyLane(heavy)) b.y = heavy ? b.y + weight.At(t) * b.weight * f : b.y;
        const ParticleMask spinning = b.spin != 0;
        if (AnyLane(spinning)) b.rotation = spinning ? b.rotation + spin.At(t) * b.spin * f : b.rotation;
        if (directionToRotation) {
            for (size_t k = 0; k < ParticleBlock::kLanes; ++k)
                b.rotation[k] = directionToRotationOffset - ApproximateAngle(b.x[k] - oldX[k], b.y[k] - oldY[k]);
        }
        b.scale = size.At(t);
        b.alpha = visibility.At(t) * b.visibility;
        if (hasColor) {
            for (size_t k = 0; k < ParticleBlock::kLanes; ++k) {
                const uint32_t now = constantColor ? color : colors->Evaluate(t[k]);
                b.red[k] = now & 0xFF;
                b.green[k] = (now >> 8) & 0xFF;
                b.blue[k] = (now >> 16) & 0xFF;
            }
        }
    }

private:
    // A curve as ParticleCurve::Evaluate reads it, its one value kept when it has one. Four
    // lanes of a curve with ascending times find their segments together: the count of times
    // below t is the first time at or after it.
    struct Curve {
        explicit Curve(const ParticleCurve& curve)
            : curve(&curve), constant(curve.IsConstant()), value(constant ? curve.Evaluate(0) : 0),
              count(std::min(curve.values.size(), curve.times.size())),
              ascending(!constant && count >= 2 &&
                        std::is_sorted(curve.times.begin(), curve.times.begin() + ptrdiff_t(count),
                                       [](float a, float b) { return !(b <= a); })) {}
        float At(float t) const { return constant ? value : curve->EvaluateEntries(t); }
        [[gnu::always_inline]] ParticleLanes At(ParticleLanes t) const {
            if (constant) return ParticleLanes{value, value, value, value};
            if (!ascending)
                return ParticleLanes{curve->EvaluateEntries(t[0]), curve->EvaluateEntries(t[1]),
                                     curve->EvaluateEntries(t[2]), curve->EvaluateEntries(t[3])};
            const float* times = curve->times.data();
            const float* values = curve->values.data();
            ParticleMask below{};
            for (size_t e = 0; e < count; ++e) below -= times[e] < t;
            ParticleLanes t0, t1, v0, v1;
            for (size_t k = 0; k < ParticleBlock::kLanes; ++k) {
                const size_t b = std::clamp<size_t>(size_t(below[k]), 1, count - 1);
                t0[k] = times[b - 1], t1[k] = times[b], v0[k] = values[b - 1], v1[k] = values[b];
            }
            ParticleLanes d = t1 - t0;
            d = d == 0 ? ParticleLanes{1, 1, 1, 1} : d;
            const ParticleLanes inside = v0 + (t - t0) / d * (v1 - v0);
            const float last = values[count - 1];
            return below == int32_t(count) ? ParticleLanes{last, last, last, last} : inside;
        }
        const ParticleCurve* curve;
        bool constant;
        float value;
        size_t count;
        bool ascending;
    };

    Curve angularVelocity, motionRandomness, velocity, weight, spin, size, visibility;
    const ParticleColorCurve* colors;
    bool hasColor, constantColor;
    uint32_t color;
    bool directionToRotation;
    float directionToRotationOffset;
    float dt, f;
};
