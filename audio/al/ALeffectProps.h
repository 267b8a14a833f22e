// The parameter block of an effect: one record per kind, overlaid; an effect slot keeps a
// copy of the block of the effect attached to it.
#pragma once

#include <cstdint>

// Names the effect kinds and overlays one plain record per kind in a union, so only the record
// matching the current kind holds meaningful values. The tables in ALeffect.cpp reach these fields
// by offset and storage type, so a field whose type changes needs its row changed too.
enum ALeffectKind : int32_t {
    AL_EFFECT_NULL = 0,
    AL_EFFECT_REVERB = 1,
    AL_EFFECT_CHORUS = 2,
    AL_EFFECT_DISTORTION = 3,
    AL_EFFECT_ECHO = 4,
    AL_EFFECT_FLANGER = 5,
    AL_EFFECT_RING_MODULATOR = 9,
    AL_EFFECT_AUTOWAH = 10,
    AL_EFFECT_COMPRESSOR = 11,
    AL_EFFECT_EQUALIZER = 12,
    AL_EFFECT_EAXREVERB = 0x8000,
};

struct ALchorusProps { // chorus and flanger
    int32_t waveform;
    int32_t phase;
    float rate;
    float depth;
    float feedback;
    float delay;
};

struct ALdistortionProps {
    float edge;
    float gain;
    float lowpassCutoff;
    float eqCenter;
    float eqBandwidth;
};

// Both delays are in seconds and add up: with 0.1 and 0.1 the second tap lies about 0.2 s back.
struct ALechoProps {
    float delay;
    float lrDelay;
    float damping;
    float feedback;
    float spread;
};

struct ALmodulatorProps {
    float frequency;
    float highPassCutoff;
    int32_t waveform;
};

struct ALautowahProps {
    float attackTime;
    float releaseTime;
    float peakGain;
    float resonance;
};

struct ALcompressorProps {
    uint8_t onOff;
};

struct ALequalizerProps {
    float lowCutoff;
    float lowGain;
    float mid1Center;
    float mid1Gain;
    float mid1Width;
    float mid2Center;
    float mid2Gain;
    float mid2Width;
    float highCutoff;
    float highGain;
};

struct ALreverbProps { // reverb and extended reverb
    float density;
    float diffusion;
    float gain;
    float gainHF;
    float decayTime;
    float decayHFRatio;
    float reflectionsGain;
    float reflectionsDelay;
    float lateReverbGain;
    float lateReverbDelay;
    float airAbsorptionGainHF;
    float roomRolloffFactor;
    uint8_t decayHFLimit;
    float gainLF;
    float decayLFRatio;
    // The Vector3 accessors copy these as three adjacent floats in one go.
    float reflectionsPan[3];
    float lateReverbPan[3];
    float echoTime;
    float echoDepth;
    float modulationTime;
    float modulationDepth;
    float hfReference;
    float lfReference;
};

// ResetEffectKind clears this with memset and the accessors use memcpy, so members must stay
// trivially copyable, without constructors or owned memory.
union ALeffectProps {
    ALchorusProps chorus;
    ALdistortionProps distortion;
    ALechoProps echo;
    ALmodulatorProps modulator;
    ALautowahProps autowah;
    ALcompressorProps compressor;
    ALequalizerProps equalizer;
    ALreverbProps reverb;
};
