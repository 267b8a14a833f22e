// Mixing 64 streaming voices with two effect sends (a reverb and an echo) against real time
// and against a plain summing loop over the same samples; decoding an Ogg Vorbis file
// against the oggdec tool.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "audio/al/ALeffectProps.h"
#include "audio/al/AudioLayer.h"
#include "audio/engine/AudioDataSource.h"

namespace {

constexpr int kVoices = 64;
constexpr int kSeconds = 10;
// Multiplying before dividing keeps the integer result exact.
constexpr int kBlocks = kSeconds * kLayerRate / kBlockFrames; // 1875
constexpr int kBufferFrames = 1024;                            // 4 blocks per queued buffer

// One buffer of a quiet sine whose step grows with the voice, from 0.01 radians per sample for
// voice 0 to 0.073 for voice 63. At an amplitude of 0.01 and a gain of 0.5, 64 voices sum to at
// most 0.32 in the plain loop.
std::vector<float> Tone(int voice) {
    std::vector<float> samples(kBufferFrames);
    for (int i = 0; i < kBufferFrames; ++i)
        samples[i] = 0.01f * std::sin(static_cast<float>(i) * (0.01f + 0.001f * static_cast<float>(voice)));
    return samples;
}

// Builds the whole voice graph first, then times only refilling and mixing; one iteration mixes
// ten seconds of sound in 1875 blocks.
void MixVoicesWithSendsAndReverb(benchmark::State& state) {
    std::vector<std::vector<float>> tones;
    for (int v = 0; v < kVoices; ++v) tones.push_back(Tone(v));
    ALuint effects[2], slots[2], sources[kVoices], buffers[kVoices];
    alGenEffects(2, effects);
    alEffecti(effects[0], AL_EFFECT_TYPE, AL_EFFECT_EAXREVERB);
    alEffecti(effects[1], AL_EFFECT_TYPE, AL_EFFECT_ECHO);
    alGenAuxiliaryEffectSlots(2, slots);
    for (int s = 0; s < 2; ++s) alAuxiliaryEffectSloti(slots[s], AL_EFFECTSLOT_EFFECT, static_cast<ALint>(effects[s]));
    alGenSources(kVoices, sources);
    alGenBuffers(kVoices, buffers);
    for (int v = 0; v < kVoices; ++v) {
        alBufferData(buffers[v], AL_FORMAT_MONO_FLOAT32, tones[v].data(), kBufferFrames * 4, kLayerRate);
        alSourcef(sources[v], AL_GAIN, 0.5f);
        // Spreads the voices from left to right: voice 0 sits at -1, voice 32 at 0 and voice 63 at
        // 0.96875.
        alSource3f(sources[v], AL_POSITION, static_cast<float>(v) / kVoices * 2 - 1, 0, 0);
        // Send s of every voice goes to slot s, so both effects receive all 64 voices.
        for (int s = 0; s < 2; ++s) {
            alSource3i(sources[v], AL_AUXILIARY_SEND_FILTER, static_cast<ALint>(slots[s]), s, 0);
            alSource3i(sources[v], AL_AUXILIARY_SEND_GAIN, s, 300000, 0);
        }
        alSourceQueueBuffers(sources[v], 1, &buffers[v]);
        alSourcePlay(sources[v]);
    }
    // Two floats per frame, for the left and right channels.
    std::vector<float> block(kBlockFrames * 2);
    for (auto _ : state) {
        for (int b = 0; b < kBlocks; ++b) {
            // The callers' streaming loop: refill every source that has room for a buffer.
            for (int v = 0; v < kVoices; ++v) {
                // A source that has not finished its buffer is left alone. Otherwise the buffer
                // just taken off goes back on with its old samples, so a refill costs the queue
                // calls but no upload.
                ALint processed = 0;
                alGetSourcei(sources[v], AL_BUFFERS_PROCESSED, &processed);
                if (!processed) continue;
                ALuint buffer = 0;
                alSourceUnqueueBuffers(sources[v], 1, &buffer);
                alSourceQueueBuffers(sources[v], 1, &buffer);
            }
            MixBlock(block.data());
        }
        benchmark::DoNotOptimize(block.data());
    }
    // A rate counter is divided by the measured time, which gives seconds of sound per second:
    // iterations of 50 ms would show 200.
    state.counters["x_realtime"] = benchmark::Counter(kSeconds * static_cast<double>(state.iterations()),
                                                      benchmark::Counter::kIsRate);
    // The sources go first because they hold the buffers and feed the slots. One more block is
    // then mixed, giving the mixer a pass without them before the buffers are deleted, and the
    // slots go before the effects attached to them.
    alDeleteSources(kVoices, sources);
    MixBlock(block.data());
    alDeleteBuffers(kVoices, buffers);
    alDeleteAuxiliaryEffectSlots(2, slots);
    alDeleteEffects(2, effects);
}
BENCHMARK(MixVoicesWithSendsAndReverb)->Unit(benchmark::kMillisecond);

// The floor: the same voices summed into a stereo block with one gain, no ramps, pan,
// sends, effects or locking.
void PlainSummingLoop(benchmark::State& state) {
    std::vector<std::vector<float>> tones;
    for (int v = 0; v < kVoices; ++v) tones.push_back(Tone(v));
    std::vector<float> block(kBlockFrames * 2);
    for (auto _ : state) {
        for (int b = 0; b < kBlocks; ++b) {
            std::fill(block.begin(), block.end(), 0.0f);
            // Walks through the four blocks of a tone buffer and starts over: blocks 0 to 3 begin
            // at frames 0, 256, 512 and 768, and block 4 at 0 again. This holds only while a
            // buffer is four blocks long.
            const int at = (b % 4) * kBlockFrames;
            for (int v = 0; v < kVoices; ++v)
                for (int i = 0; i < kBlockFrames; ++i) {
                    block[2 * i] += tones[v][at + i] * 0.5f;
                    block[2 * i + 1] += tones[v][at + i] * 0.5f;
                }
            // The next block overwrites these sums, so without this the compiler could drop the
            // work of all but the last.
            benchmark::DoNotOptimize(block.data());
        }
    }
    state.counters["x_realtime"] = benchmark::Counter(kSeconds * static_cast<double>(state.iterations()),
                                                      benchmark::Counter::kIsRate);
}
BENCHMARK(PlainSummingLoop)->Unit(benchmark::kMillisecond);

// A 30-second stereo 44.1 kHz Vorbis file made once by sox and oggenc.
const std::string& VorbisFile() {
    // The lambda runs on the first call only, and later calls return the stored path. oggenc
    // starts only if sox succeeded, and a failure of either aborts the run.
    static const std::string path = [] {
        const std::string folder = (std::filesystem::temp_directory_path() / "qelbench-audio").string();
        std::filesystem::create_directories(folder);
        const std::string wav = folder + "/music.wav", ogg = folder + "/music.ogg";
        const std::string make = "sox -n -r 44100 -c 2 -b 16 '" + wav + "' synth 30 pinknoise tremolo 3 40 && oggenc -Q -o '" +
                                 ogg + "' '" + wav + "'";
        if (std::system(make.c_str()) != 0) std::abort();
        return ogg;
    }();
    return path;
}

// The file is read into memory before the loop, so the disk is not measured. Each iteration opens
// a new source over the same bytes and decodes to the end.
void DecodeVorbis(benchmark::State& state) {
    std::ifstream in(VorbisFile(), std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    const std::string image = bytes.str();
    std::vector<uint8_t> buffer(8192);
    for (auto _ : state) {
        std::unique_ptr<soundengine::AudioDataSource> source(soundengine::CreateAudioDataSource(
            reinterpret_cast<const uint8_t*>(image.data()), static_cast<int64_t>(image.size())));
        int64_t total = 0;
        // A result of zero or less ends the loop, so an error stops decoding just as the end of
        // the stream does.
        for (int32_t n; (n = source->Read(buffer.data(), 8192)) > 0;) total += n;
        benchmark::DoNotOptimize(total);
    }
}
BENCHMARK(DecodeVorbis)->Unit(benchmark::kMillisecond)->UseRealTime();

// The reference decoder on the same file, writing raw samples to nowhere (process start
// included).
void OggdecTool(benchmark::State& state) {
    // Building the command also makes the file if needed, which keeps that work out of the timed
    // loop.
    const std::string command = "oggdec -Q -R -o /dev/null '" + VorbisFile() + "'";
    for (auto _ : state)
        if (std::system(command.c_str()) != 0) state.SkipWithError("oggdec failed");
}
BENCHMARK(OggdecTool)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
