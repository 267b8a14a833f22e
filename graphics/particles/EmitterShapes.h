// The emitter shapes that only choose a particle's birth position.
#pragma once

#include "graphics/particles/Emitter.h"

class PointEmitter : public Emitter {
protected:
    void PlaceParticle(Particle& p) override;
    const char* TypeName() const override { return "point"; }
};

// A line of half length `length` through the centre at `angle`.
class LineEmitter : public Emitter {
public:
    void Advance(float dt) override;
    float directionX = 1;
    float directionY = 0;

protected:
    void PlaceParticle(Particle& p) override;
    const char* TypeName() const override { return "line"; }
};

class BoxEmitter : public Emitter {
protected:
    void PlaceParticle(Particle& p) override;
    const char* TypeName() const override { return "box"; }
};

// Offsets of at least innerRadius and at most radius on both axes.
class SquareEmitter : public Emitter {
protected:
    void PlaceParticle(Particle& p) override;
    const char* TypeName() const override { return "square"; }
};

// A ring between innerRadius and radius.
class CircleEmitter : public Emitter {
protected:
    void PlaceParticle(Particle& p) override;
    const char* TypeName() const override { return "circle"; }
};
