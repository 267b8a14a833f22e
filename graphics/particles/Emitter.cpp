// The basic emitter: emission time, the common birth draws, one particle's step and the text form.
#include "graphics/particles/Emitter.h"

#include <cmath>
#include <numbers>

#include "graphics/particles/ParticleStep.h"

namespace {

// Keeps an emitter's clock, fills a new particle with its birth values and writes the emitter as
// text. Advance turns elapsed time into progress and InitCommon reads the birth curves at that
// progress, so a birth sees the time of the latest Advance. Serialize joins header, body and
// closing brace; a derived emitter can replace the header or the birth position and keep the rest.
// ApproximateAngle stands apart and folds its input so that Polynomial gets a ratio between -1 and
// 1.
float Polynomial(float z) { return z * (0.9723941f - 0.19194795f * z * z); }

void AppendKey(std::string& out, const char* key, double value) {
    out += key;
    AppendParticleNumber(out, value);
}

} // namespace

float ApproximateAngle(float dx, float dy) {
    constexpr float pi = std::numbers::pi_v<float>;
    if (std::fabs(dx) >= std::fabs(dy)) {
        // Here |dx| >= |dy|, so dx == 0 means both are 0; returning now avoids 0 / 0.
        if (dx == 0) return 0;
        float angle = Polynomial(dy / dx);
        if (dx < 0) angle += dy >= 0 ? pi : -pi;
        return angle;
    }
    // The steep case swaps the ratio to keep it within 1 and subtracts from a quarter turn: dx =
    // 1, dy = 2 gives z = 0.5 and about 1.571 - 0.462 = 1.109.
    const float z = dx / dy;
    return dy > 0 ? pi / 2 - Polynomial(z) : -pi / 2 - Polynomial(z);
}

void Emitter::Advance(float dt) {
    elapsed += dt;
    if (elapsed > duration) {
        bool restart = loops == 0;
        // The counter stops at loops, so a finished emitter stays finished. With loops = 3 the
        // first two overruns restart and the third ends the run; loops = 0 restarts without
        // counting.
        if (!restart && loopCounter < loops) restart = ++loopCounter < loops;
        if (restart)
            elapsed = 0;
        else
            elapsed = duration;
    }
    // A duration of 0 or less has no run to be part of: the run counts as done.
    progress = duration > 0 ? elapsed / duration : 1.0f;
}

// Each Draw takes one random number, so changing the order of these lines changes which number
// each value gets for a given generator state.
void Emitter::InitCommon(Particle& p) {
    p.age = 0;
    p.lastImageChange = 0;
    p.motionRandomnessTimer = 0;
    p.life = life.Draw(progress);
    p.visibility = visibility.Draw(progress);
    p.size = size.Draw(progress);
    p.angularVelocity = angularVelocity.Draw(progress);
    p.weight = weight.Draw(progress);
    p.rotation = rotation.Draw(progress);
    p.scale = sizeOverLife.Evaluate(0);
    p.spin = spin.Draw(progress);
    p.motionRandomness = motionRandomness.Draw(progress);
    // The shape may take random numbers of its own here, which shifts the draws for direction and
    // velocity below.
    PlaceParticle(p);
    p.direction = emissionDirection.Draw(progress);
    p.velocity = velocity.Draw(progress);
}

void Emitter::InitParticle(Particle& p) { InitCommon(p); }

void Emitter::UpdateParticle(Particle& p, float dt, float f) { ParticleStep(*this, dt, f).Apply(p); }

void Emitter::SerializeHeader(std::string& out) const {
    out += "{emitterType=\"";
    out += TypeName();
    out += "\",";
}

void Emitter::SerializeBody(std::string& out) const {
    // The keys carry their own separators. This one has no leading comma because the header
    // already ends with one.
    AppendKey(out, "center={", centerX);
    AppendKey(out, ",", centerY);
    out += '}';
    AppendKey(out, ",length=", length);
    AppendKey(out, ",angle=", angle);
    AppendKey(out, ",sizeX=", sizeX);
    AppendKey(out, ",sizeY=", sizeY);
    AppendKey(out, ",radius=", radius);
    AppendKey(out, ",innerRadius=", innerRadius);
    AppendKey(out, ",duration=", duration);
    out += ",loops=" + std::to_string(loops);
    out += ",directionToRotation=";
    out += directionToRotation ? "true" : "false";
    AppendKey(out, ",directionToRotationOffset=", directionToRotationOffset);
    const std::pair<const char*, const ParticleCurvePair*> pairs[] = {
        {",emissionDirection=", &emissionDirection}, {",visibility=", &visibility},
        {",velocity=", &velocity}, {",life=", &life}, {",size=", &size}, {",spin=", &spin},
        {",rotation=", &rotation}, {",angularVelocity=", &angularVelocity},
        {",motionRandomness=", &motionRandomness}, {",weight=", &weight}};
    for (const auto& [key, pair] : pairs) {
        out += key;
        pair->Serialize(out);
    }
    const std::pair<const char*, const ParticleCurve*> curves[] = {
        {",velocityOverLife=", &velocityOverLife}, {",angularVelocityOverLife=", &angularVelocityOverLife},
        {",motionRandomnessOverLife=", &motionRandomnessOverLife}, {",sizeOverLife=", &sizeOverLife},
        {",spinOverLife=", &spinOverLife}, {",weightOverLife=", &weightOverLife},
        {",visibilityOverLife=", &visibilityOverLife}, {",numberOfEmitted=", &numberOfEmitted}};
    for (const auto& [key, curve] : curves) {
        out += key;
        curve->Serialize(out);
    }
    out += ",colorOverLife=";
    colorOverLife.Serialize(out);
}

void Emitter::Serialize(std::string& out) const {
    SerializeHeader(out);
    SerializeBody(out);
    out += '}';
}
