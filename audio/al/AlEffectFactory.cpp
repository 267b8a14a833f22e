// The factory of every effect kind.
#include "audio/al/ALeffectState.h"

#include <cmath>

#include "audio/al/ALeffectProps.h"
#include "audio/al/ALautowahState.h"
#include "audio/al/ALchorusState.h"
#include "audio/al/ALcompressorState.h"
#include "audio/al/ALdistortionState.h"
#include "audio/al/ALechoState.h"
#include "audio/al/ALequalizerState.h"
#include "audio/al/ALmodulatorState.h"
#include "audio/al/ALreverbState.h"

namespace {

// Maps an effect kind to a factory that builds a fresh state object for it, and holds the helper
// that mixes mono output into interleaved channels. CreateState hands over a plain new object, so
// the caller owns it and must delete it.
template <class State> class StateFactory : public AlEffectFactory {
public:
    ALeffectState* CreateState() const override { return new State(); }
};

} // namespace

const AlEffectFactory& FactoryForKind(int32_t kind) {
    // The factories carry no data, so one const instance per kind can be shared, and the returned
    // reference stays valid after the call.
    static const StateFactory<ALnullState> null;
    static const StateFactory<ALreverbState> reverb;
    static const StateFactory<ALchorusState> chorus;
    static const StateFactory<ALdistortionState> distortion;
    static const StateFactory<ALechoState> echo;
    static const StateFactory<ALflangerState> flanger;
    static const StateFactory<ALmodulatorState> modulator;
    static const StateFactory<ALautowahState> autowah;
    static const StateFactory<ALcompressorState> compressor;
    static const StateFactory<ALequalizerState> equalizer;
    switch (kind) {
    case AL_EFFECT_REVERB:
    // Both reverb kinds use one class, which picks its path from the slot's kind in Configure.
    case AL_EFFECT_EAXREVERB: return reverb;
    case AL_EFFECT_CHORUS: return chorus;
    case AL_EFFECT_DISTORTION: return distortion;
    case AL_EFFECT_ECHO: return echo;
    case AL_EFFECT_FLANGER: return flanger;
    case AL_EFFECT_RING_MODULATOR: return modulator;
    case AL_EFFECT_AUTOWAH: return autowah;
    case AL_EFFECT_COMPRESSOR: return compressor;
    case AL_EFFECT_EQUALIZER: return equalizer;
    default: return null;
    }
}

// Adds to what output already holds. gains needs channels entries; those within 0.00001 of zero,
// or NaN, are skipped.
void AddToChannels(const float* mono, int32_t frames, const float* gains, float* output, int32_t channels) {
    for (int32_t c = 0; c < channels; ++c) {
        if (!(std::fabs(gains[c]) > 0.00001f)) continue;
        for (int32_t i = 0; i < frames; ++i) output[i * channels + c] += mono[i] * gains[c];
    }
}
