// ParticleStep: one update's motion of the living particles. What is the same for every particle
// of the update (which curves are constant and their values, the emitter's switches, dt) is read
// once when the step is made, so the system's loop runs the motion inline without it.
#pragma once

#include <cmath>
#include <cstdint>

#include "graphics/particles/Emitter.h"
#include "graphics/particles/Particle.h"
#include "graphics/particles/ParticleCurve.h"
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

private:
    // A curve as ParticleCurve::Evaluate reads it, its one value kept when it has one.
    struct Curve {
        explicit Curve(const ParticleCurve& curve)
            : curve(&curve), constant(curve.IsConstant()), value(constant ? curve.Evaluate(0) : 0) {}
        float At(float t) const { return constant ? value : curve->EvaluateEntries(t); }
        const ParticleCurve* curve;
        bool constant;
        float value;
    };

    Curve angularVelocity, motionRandomness, velocity, weight, spin, size, visibility;
    const ParticleColorCurve* colors;
    bool hasColor, constantColor;
    uint32_t color;
    bool directionToRotation;
    float directionToRotationOffset;
    float dt, f;
};
