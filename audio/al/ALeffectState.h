// The processing state of an effect slot, and the factories that make one per effect kind.
#pragma once

#include <cstdint>

struct EffectSlot;

class ALeffectState {
public:
    virtual ~ALeffectState() = default;
    // Allocates and clears the delay lines; false when they cannot be allocated.
    virtual bool Prepare() = 0;
    // Recomputes the coefficients from the slot's parameters.
    virtual void Configure(const EffectSlot& slot) = 0;
    // Adds the effect of frames mono input samples to the interleaved output.
    virtual void Render(int32_t frames, const float* input, float* output, int32_t channels) = 0;
};

class ALnullState : public ALeffectState {
public:
    bool Prepare() override { return true; }
    void Configure(const EffectSlot&) override {}
    void Render(int32_t, const float*, float*, int32_t) override {}
};

class AlEffectFactory {
public:
    virtual ~AlEffectFactory() = default;
    virtual ALeffectState* CreateState() const = 0;
};

// The factory of an effect kind; unknown kinds get the null factory.
const AlEffectFactory& FactoryForKind(int32_t kind);

// Adds a mono result to every output channel whose gain is audible.
void AddToChannels(const float* mono, int32_t frames, const float* gains, float* output, int32_t channels);
