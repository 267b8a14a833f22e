// Test helpers: a fixture that hands out layer objects and removes them afterwards, and
// buffers of generated samples.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "audio/al/ALeffectProps.h"
#include "audio/al/AudioLayer.h"

class LayerTest : public ::testing::Test {
protected:
    ~LayerTest() override {
        if (!sources_.empty()) alDeleteSources(static_cast<ALsizei>(sources_.size()), sources_.data());
        std::vector<float> block(kBlockFrames * 2);
        MixBlock(block.data()); // destroys the sources
        if (!buffers_.empty()) alDeleteBuffers(static_cast<ALsizei>(buffers_.size()), buffers_.data());
        if (!effects_.empty()) alDeleteEffects(static_cast<ALsizei>(effects_.size()), effects_.data());
        if (!slots_.empty()) alDeleteAuxiliaryEffectSlots(static_cast<ALsizei>(slots_.size()), slots_.data());
        alListenerf(AL_GAIN, 1.0f);
    }

    ALuint NewSource() {
        ALuint handle = 0;
        alGenSources(1, &handle);
        sources_.push_back(handle);
        return handle;
    }
    ALuint NewEffect(ALint kind) {
        ALuint handle = 0;
        alGenEffects(1, &handle);
        effects_.push_back(handle);
        alEffecti(handle, AL_EFFECT_TYPE, kind);
        return handle;
    }
    ALuint NewSlot() {
        ALuint handle = 0;
        alGenAuxiliaryEffectSlots(1, &handle);
        slots_.push_back(handle);
        return handle;
    }
    // Queues the samples (the layer copies them while queueing) on the source.
    template <class Sample> void Queue(ALuint source, ALenum format, const std::vector<Sample>& samples, ALsizei rate) {
        ALuint buffer = 0;
        alGenBuffers(1, &buffer);
        buffers_.push_back(buffer);
        alBufferData(buffer, format, samples.data(), static_cast<ALsizei>(samples.size() * sizeof(Sample)), rate);
        alSourceQueueBuffers(source, 1, &buffer);
    }
    // A playing source of constant mono float samples at 48 kHz with gain 1.
    ALuint PlayingMono(float value, int frames = 8 * kBlockFrames) {
        const ALuint source = NewSource();
        Queue(source, AL_FORMAT_MONO_FLOAT32, std::vector<float>(frames, value), kLayerRate);
        alSourcef(source, AL_GAIN, 1.0f);
        alSourcePlay(source);
        return source;
    }
    static std::vector<float> Mix() {
        std::vector<float> block(kBlockFrames * 2);
        MixBlock(block.data());
        return block;
    }

    std::vector<ALuint> sources_, buffers_, effects_, slots_;
};
