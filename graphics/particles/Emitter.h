// Emitter: where particles are born and how they move. The base class is the "basic" emitter
// and carries every parameter; the shapes only choose the birth position.
#pragma once

#include <cstdint>
#include <string>

#include "graphics/particles/Particle.h"
#include "graphics/particles/ParticleCurve.h"

class Emitter {
public:
    virtual ~Emitter() = default;

    // Moves a living particle by dt seconds; frameFactor is dt / (1/60 s). The same for every
    // shape, so the per-particle step needs no virtual call.
    void UpdateParticle(Particle& p, float dt, float frameFactor);
    virtual void InitParticle(Particle& p);
    virtual void Advance(float dt);
    virtual void Serialize(std::string& out) const;

    float centerX = 0;
    float centerY = 0;
    int32_t loopCounter = 0;
    int32_t loops = 0;
    float length = 0;
    float angle = 0;
    float radius = 0;
    float innerRadius = 0;
    float sizeX = 0;
    float sizeY = 0;
    bool directionToRotation = false;
    float directionToRotationOffset = 0;
    float elapsed = 0;
    float duration = 1.0f;
    float progress = 0;
    float emissionAccumulator = 0;
    ParticleCurvePair emissionDirection;
    ParticleCurvePair life;
    ParticleCurvePair velocity;
    ParticleCurvePair size;
    ParticleCurvePair weight;
    ParticleCurvePair spin;
    ParticleCurvePair angularVelocity;
    ParticleCurvePair motionRandomness;
    ParticleCurvePair visibility;
    ParticleCurvePair rotation;
    ParticleCurve velocityOverLife;
    ParticleCurve sizeOverLife;
    ParticleCurve weightOverLife;
    ParticleCurve spinOverLife;
    ParticleCurve angularVelocityOverLife;
    ParticleCurve motionRandomnessOverLife;
    ParticleCurve visibilityOverLife;
    ParticleCurve numberOfEmitted;
    ParticleColorCurve colorOverLife;

protected:
    // The draws before the position, the shape's position, then direction and velocity.
    void InitCommon(Particle& p);
    virtual void PlaceParticle(Particle& /*p*/) {}
    virtual const char* TypeName() const { return "basic"; }
    // `{emitterType="<type>",` by default.
    virtual void SerializeHeader(std::string& out) const;
    void SerializeBody(std::string& out) const;
};

// atan2(dy, dx) by the fast polynomial; exact on the axes, within about 0.005 rad elsewhere.
float ApproximateAngle(float dx, float dy);
