// Queueing buffers: conversion into the ring, its sizes, back-pressure and the state queries.
#include <gtest/gtest.h>

#include <cmath>
#include <future>

#include "LayerFixture.h"
#include "audio/al/AudioLayerTables.h"
#include "tests/platform/LogCapture.h"
#include "tests/platform/TempFolder.h"

namespace {

// Feeds generated samples to sources and checks what lands in each ring, where data waits as 48
// kHz floats whatever the buffer's format or rate. The ring's capacity follows from the queued
// buffer, ten times its converted size. Queueing uses up the room and mixing frees it, and the
// state queries report on that balance, which tells a caller when to queue more. SourceOf reads
// the layer's table directly and needs a live handle, because it dereferences what Find returns.
const AudioSource& SourceOf(ALuint handle) { return *Layer().sources.Find(handle); }

ALint Query(ALuint source, ALenum parameter) {
    // None of the expected answers is -7, so a query that writes nothing shows up in the
    // comparison.
    ALint value = -7;
    alGetSourcei(source, parameter, &value);
    return value;
}

TEST_F(LayerTest, ResampledBufferSetsBlockAndRingSizes) {
    const ALuint source = NewSource();
    Queue(source, AL_FORMAT_STEREO_FLOAT32, std::vector<float>(2048, 0.25f), 44100); // 8192 bytes
    // 8192 × 48000 / 44100 = 8916.46, cut to 8916. The ring is ten times the uncut figure,
    // 89164.6, cut to 89164; ten times the cut block would give 89160.
    EXPECT_EQ(SourceOf(source).blockBytes, 8916);
    EXPECT_EQ(SourceOf(source).ring.Capacity(), 89164);
    EXPECT_EQ(SourceOf(source).channels, 2);
    // About 1024 × 48000 / 44100 frames arrive, less what the resampler holds back.
    const int32_t frames = SourceOf(source).ring.Stored() / 8;
    EXPECT_GT(frames, 1000);
    EXPECT_LE(frames, 1115);
}

TEST_F(LayerTest, ProcessedAnswersOneWhileAnotherBufferFitsAndAFullRingDropsData) {
    const ALuint source = NewSource();
    EXPECT_EQ(Query(source, AL_SOURCE_STATE), AL_INITIAL);
    EXPECT_EQ(Query(source, AL_BUFFERS_PROCESSED), 0) << "nothing queued";
    const std::vector<float> samples(1024, 0.1f); // 4096 bytes: ring of 40960
    int queued = 0;
    // Ten buffers of 4096 bytes fill the ring, and the answer then drops to 0. The bound of 20
    // ends the loop if the ring never reports itself full.
    do {
        Queue(source, AL_FORMAT_MONO_FLOAT32, samples, kLayerRate);
        ++queued;
    } while (Query(source, AL_BUFFERS_PROCESSED) == 1 && queued < 20);
    EXPECT_EQ(queued, 10);
    EXPECT_EQ(Query(source, AL_BUFFERS_QUEUED), 10);
    EXPECT_EQ(Query(source, AL_SOURCE_STATE), AL_STOPPED) << "queued, not played";

    StreamCapture out(stdout);
    Queue(source, AL_FORMAT_MONO_FLOAT32, samples, kLayerRate);
    EXPECT_EQ(out.Finish(), "EEROR\n");
    EXPECT_EQ(SourceOf(source).ring.Stored(), 40960);

    alSourcePlay(source);
    EXPECT_EQ(Query(source, AL_SOURCE_STATE), AL_PLAYING);
    // Each mix takes 256 frames × 4 bytes = 1024 bytes from the ring, so four of them free the
    // 4096 bytes one buffer needs.
    Mix();
    Mix();
    Mix();
    Mix();
    EXPECT_EQ(Query(source, AL_BUFFERS_PROCESSED), 1) << "four blocks made room for one buffer";
    ALuint first = 0;
    alSourceUnqueueBuffers(source, 1, &first);
    EXPECT_EQ(first, buffers_[0]);
    // Eleven buffers were queued, since the one whose data was dropped still counts, and taking
    // one out leaves ten.
    EXPECT_EQ(Query(source, AL_BUFFERS_QUEUED), 10);
}

TEST_F(LayerTest, UnqueueFromAnEmptyQueueWritesZero) {
    const ALuint source = NewSource();
    ALuint buffer = 99;
    alSourceUnqueueBuffers(source, 1, &buffer);
    EXPECT_EQ(buffer, 0u);
}

TEST_F(LayerTest, SixteenBitBuffersAreMixedAsFloats) {
    const ALuint source = NewSource();
    // 16384 / 32768 = 0.5. The 2048 samples take 4096 bytes as 16-bit data and 8192 once
    // converted.
    Queue(source, AL_FORMAT_MONO16, std::vector<int16_t>(2048, 16384), kLayerRate);
    alSourcef(source, AL_GAIN, 1.0f);
    alSourcePlay(source);
    Mix();
    EXPECT_FLOAT_EQ(Mix()[0], 0.5f);
    EXPECT_EQ(SourceOf(source).blockBytes, 8192) << "block size of the converted floats";

    const ALuint resampled = NewSource();
    std::vector<int16_t> tone(2 * 4410);
    for (size_t i = 0; i < tone.size(); ++i)
        tone[i] = static_cast<int16_t>(16000 * std::sin(static_cast<double>(i / 2) * 0.05));
    Queue(resampled, AL_FORMAT_STEREO16, tone, 44100);
    // 4410 frames in become 4800 at 48 kHz; the bound of 4700 leaves room for frames the resampler
    // still holds, at 8 bytes each.
    EXPECT_GT(SourceOf(resampled).ring.Stored(), 4700 * 8);
}

TEST_F(LayerTest, BufferQueriesAndUnknownFormats) {
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    buffers_.push_back(buffer);
    const std::vector<float> samples(100);
    LogFileCapture log;
    alBufferData(buffer, 0x1234, samples.data(), 400, 22050);
    EXPECT_NE(log.Text().find("wrong channel number 4660"), std::string::npos);
    ALint size = 0;
    alGetBufferi(buffer, AL_SIZE, &size);
    EXPECT_EQ(size, 400);
    ALint missing = 0;
    alGetBufferi(buffer + 50, AL_SIZE, &missing);
    // A size query for an unknown handle writes 1 rather than leaving the 0 set above.
    EXPECT_EQ(missing, 1);
}

TEST_F(LayerTest, EveryEntryPointIgnoresBadHandlesAndReleasesTheLock) {
    const ALuint deleted = NewSource();
    alDeleteSources(1, &deleted);
    sources_.clear();
    // A deleted source goes away only when a block is mixed; without this its handle would still
    // be live in the calls below.
    Mix();
    ALuint deletedBuffer = 0;
    alGenBuffers(1, &deletedBuffer);
    alDeleteBuffers(1, &deletedBuffer);
    for (const ALuint bad : {0u, deleted, 12345u, deletedBuffer, 0xFFFFFFFFu}) {
        ALint value = -1;
        float values[3] = {1, 2, 3};
        ALuint out = 7;
        alSourcef(bad, AL_GAIN, 1.0f);
        alSource3f(bad, AL_POSITION, 1, 0, 0);
        alSource3i(bad, AL_AUXILIARY_SEND_FILTER, 1, 0, 0);
        alSource3i(bad, AL_AUXILIARY_SEND_GAIN, 0, 5, 0);
        alSourcePlay(bad);
        alSourceStop(bad);
        alSourcePause(bad);
        alSourceQueueBuffers(bad, 1, &bad);
        alSourceUnqueueBuffers(bad, 1, &out);
        alGetSourcei(bad, AL_SOURCE_STATE, &value);
        EXPECT_EQ(value, 0);
        alDeleteSources(1, &bad);
        alBufferData(bad, AL_FORMAT_MONO16, values, 4, 48000);
        alGetBufferi(bad, AL_SIZE, &value);
        alDeleteBuffers(1, &bad);
        alEffecti(bad, AL_EFFECT_TYPE, AL_EFFECT_ECHO);
        alEffectf(bad, 1, 0.1f);
        alEffectfv(bad, 1, values);
        alEffectiv(bad, 1, &value);
        alGetEffecti(bad, 1, &value);
        alGetEffectf(bad, 1, values);
        alGetEffectfv(bad, 1, values);
        alDeleteEffects(1, &bad);
        alAuxiliaryEffectSloti(bad, AL_EFFECTSLOT_EFFECT, static_cast<ALint>(bad));
        alDeleteAuxiliaryEffectSlots(1, &bad);
    }
    // Arrays that are missing or empty are ignored as well.
    alGenSources(0, nullptr);
    alSourceQueueBuffers(NewSource(), 3, nullptr);
    alDeleteSources(-1, nullptr);
    // A valid source next to a bad buffer handle queues only the valid ones.
    const ALuint source = NewSource();
    const ALuint mixed[] = {deletedBuffer, 777u};
    alSourceQueueBuffers(source, 2, mixed);
    EXPECT_EQ(Query(source, AL_BUFFERS_QUEUED), 0);

    // Another thread can still take the layer lock.
    auto other = std::async(std::launch::async, [] {
        std::vector<float> block(kBlockFrames * 2);
        MixBlock(block.data());
        return true;
    });
    // MixBlock needs the layer lock, so if an entry point above had returned still holding it, the
    // other thread would stay blocked and this wait would time out.
    ASSERT_EQ(other.wait_for(std::chrono::seconds(5)), std::future_status::ready);
}

} // namespace
