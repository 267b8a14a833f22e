// The mixer: one block of every audible source, with gain ramps, pan and effect sends,
// then the effect slots, then the output limit.
#include <algorithm>
#include <cstring>

#include "audio/al/AudioLayerTables.h"

namespace {

// Renders one stereo block from the sources and effect slots under the layer lock, so handle calls
// wait until the block is done. The order matters: slots are configured and their wet runs cleared
// first, sources then add to the output and the wet runs, and only then do the slots render what
// was gathered. The clamp follows once everything is summed. Sources marked for deletion are freed
// last, after their fading block.
constexpr int32_t kBlockFloats = kBlockFrames * 2;
// When neither the old nor the new gain exceeds this, the dry mix is skipped; the sends still run.
constexpr float kAudible = 0.0001f;

// The gain of sample i is start + i × step: no sample waits for the previous one's gain.
void MixDry(const AudioSource& source, const float* __restrict x, int32_t floats, float start, float step,
            float master, float* __restrict out) {
    // Pan lowers the far side and never raises the near one: 0 gives 1 and 1, 0.5 gives 0.5 left
    // and 1 right.
    const float left = std::clamp(1.0f - source.pan, 0.0f, 1.0f) * master;
    const float right = std::clamp(1.0f + source.pan, 0.0f, 1.0f) * master;
    if (source.channels == 1) {
        for (int32_t i = 0; i < floats; ++i) {
            const float sample = x[i] * (start + static_cast<float>(i) * step);
            out[2 * i] += sample * left;
            out[2 * i + 1] += sample * right;
        }
        return;
    }
    // The ramp counts floats, not frames, to match the step that MixSource divides by the float
    // count.
    for (int32_t i = 0; i < floats; i += 2) {
        out[i] += x[i] * (start + static_cast<float>(i) * step) * left;
        out[i + 1] += x[i + 1] * (start + static_cast<float>(i + 1) * step) * right;
    }
}

void MixSends(AudioSource& source, const float* __restrict x, int32_t floats, float master) {
    const int32_t frames = source.channels == 1 ? floats : floats / 2;
    for (AudioSource::Send& send : source.sends) {
        if (send.slot <= 0) continue;
        EffectSlot* slot = Layer().slots.Find(static_cast<ALuint>(send.slot));
        if (!slot || frames == 0) continue;
        const float start = send.currentGain * master;
        // The wet run is mono, so this ramp counts frames: from 0 to 0.5 over 100 frames the step
        // is 0.005 times master.
        const float step = (send.targetGain - send.currentGain) / static_cast<float>(frames) * master;
        float* __restrict wet = slot->wet;
        if (source.channels == 1) {
            for (int32_t f = 0; f < frames; ++f) wet[f] += x[f] * (start + static_cast<float>(f) * step);
        } else {
            for (int32_t f = 0; f < frames; ++f)
                wet[f] += 0.5f * (x[2 * f] + x[2 * f + 1]) * (start + static_cast<float>(f) * step);
        }
        send.currentGain = send.targetGain;
    }
}

void MixSource(AudioSource& source, float master, float* out) {
    float x[kBlockFloats];
    // At most one block, cut to whole floats. A nearly empty ring gives fewer, and the gain ramp
    // is then spread over just those.
    const int32_t wanted = std::min(source.ring.Stored(), source.channels * kBlockFrames * 4) & ~3;
    const int32_t taken = source.ring.Read(x, wanted);
    // Position in converted bytes, wrapped at the first buffer's size: 7900 plus 200 with blocks
    // of 8000 gives 100.
    if (source.blockBytes > 0) source.byteOffset = (source.byteOffset + taken) % source.blockBytes;
    const int32_t floats = taken / 4;
    if (floats == 0) {
        source.playing = 0;
        return;
    }
    const float target = source.targetGain;
    const float current = source.currentGain;
    float start = current;
    if (source.fadeIn) {
        source.fadeIn = 0;
        source.currentGain = 0;
        start = 0;
    }
    const bool fadeOut = source.stopRequested || source.deleteRequested;
    // Cleared once used, so the fade takes a single block.
    source.stopRequested = 0;
    const float end = fadeOut ? 0.0f : target;
    float step = 0;
    if (start != end) {
        step = (end - start) / static_cast<float>(floats);
        // Holds the target even after a fade to 0; the next play raises fadeIn, which starts the
        // ramp from 0 again.
        source.currentGain = target;
    }
    if (target > kAudible || current > kAudible) MixDry(source, x, floats, start, step, master, out);
    MixSends(source, x, floats, master);
}

} // namespace

void MixBlock(float* out) {
    std::memset(out, 0, sizeof(float) * kBlockFloats);
    AudioLayerTables& layer = Layer();
    TMutexLock lock(layer.lock);
    for (auto& slot : layer.slots.entries) {
        if (!slot) continue;
        if (slot->dirty) {
            slot->state->Configure(*slot);
            slot->dirty = 0;
        }
        std::memset(slot->wet, 0, sizeof slot->wet);
    }
    for (auto& source : layer.sources.entries) {
        // A stopped or deleted source still passes this test, which gives it the block in which it
        // fades.
        if (!source || !(source->playing || source->stopRequested || source->deleteRequested)) continue;
        if (source->ring.Stored() > 0) MixSource(*source, layer.masterGain, out);
    }
    // Slots render even when no source sent to them, with a wet run of zeros.
    for (auto& slot : layer.slots.entries)
        if (slot) slot->state->Render(kBlockFrames, slot->wet, out, 2);
    for (int32_t i = 0; i < kBlockFloats; ++i) out[i] = std::clamp(out[i], -kOutputLimit, kOutputLimit);
    // The emptied entry can be taken by the next Add, so the same handle may later name a new
    // source.
    for (auto& source : layer.sources.entries)
        if (source && source->deleteRequested) source.reset();
}
