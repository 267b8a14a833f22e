// The common part of every bus: its settings keys, copying and effective values.
#include "audio/bus/AudioBus.h"

#include <algorithm>
#include <cmath>

#include <rapidjson/document.h>

#include "audio/bus/AudioMixer.h"
#include "audio/bus/RandomBus.h"

namespace soundengine {

// Holds what all kinds of bus share: settings in JSON, effective values, automation and copying.
// Loading and automation change a bus's own values, from which UpdateEffective derives the
// effective ones. That step also reads the effective values of the mixer or parent, so a tree has
// to be updated from the top down.
void AudioBus::SaveSettings(JsonValue& object, LinkedObjects&, JsonAllocator& allocator) const {
    AddFloat(object, "volume", volume, allocator);
    AddFloat(object, "pan", pan, allocator);
    AddFloat(object, "pitch", pitch, allocator);
    AddFloat(object, "hpf", hpf, allocator);
    AddFloat(object, "lpf", lpf, allocator);
    AddInt(object, "loops", loops, allocator);
    AddBool(object, "looping", looping, allocator);
}

void AudioBus::LoadSettings(const JsonValue& object, const LinkedObjects&, TQuelvarine*) {
    // Without a volume key nothing is read and the bus keeps its values.
    if (!FindMember(object, "volume")) return;
    volume = ReadFloat(object, "volume", 0);
    pan = ReadFloat(object, "pan", 0);
    pitch = ReadFloat(object, "pitch", 0);
    hpf = ReadFloat(object, "hpf", 0);
    lpf = ReadFloat(object, "lpf", 0);
    // Settings that lack this key still load the five floats; loops and looping stay as they were.
    if (!FindMember(object, "loops")) return;
    loops = ReadInt(object, "loops", 0);
    looping = ReadBool(object, "looping");
}

bool AudioBus::RendersOnMainThread() const {
    // Looks at descendants only, so a bus that itself runs script code has to override this. Null
    // children are skipped.
    return std::any_of(children.begin(), children.end(),
                       [](const std::unique_ptr<AudioBus>& child) { return child && child->RendersOnMainThread(); });
}

void AudioBus::UpdateEffective() {
    effectiveLpf = lpf;
    effectiveHpf = hpf;
    // Decibels to a factor: 0 gives 1 and -20 gives 0.1. The parent's gain is not included.
    effectiveGain = std::pow(10.0f, volume / 20.0f);
    // A mixer takes precedence: when one is set, the parent's values are not read.
    if (mixer) {
        // The stronger filter amount wins and the two do not add up: 30 under a mixer at 50 gives
        // 50.
        effectiveLpf = std::max(lpf, mixer->effectiveLpf);
        effectiveHpf = std::max(hpf, mixer->effectiveHpf);
        // The mixer's value joins the exponent, so it counts in semitones.
        effectivePitch = std::pow(1.0594603f, pitch + mixer->effectivePitch);
        equalizer = mixer->equalizer;
    } else if (parent) {
        effectiveLpf = std::max(lpf, parent->effectiveLpf);
        effectiveHpf = std::max(hpf, parent->effectiveHpf);
        // The parent's value is already a factor and multiplies: 12 semitones under a parent at 2
        // gives about 4.
        effectivePitch = std::pow(1.0594603f, pitch) * parent->effectivePitch;
        equalizer = parent->equalizer;
    } else {
        effectivePitch = static_cast<float>(std::pow(1.059460309435929, static_cast<double>(pitch)));
    }
}

void AudioBus::ApplyAutomation(int32_t parameter, float x, bool asChild) {
    switch (parameter) {
    case 0: {
        const float gain = std::clamp(x, 0.0f, 2.0f);
        effectiveGain = gain;
        // Volume follows the gain in decibels, so a later UpdateEffective arrives at the same
        // gain: 0.5 becomes about -6. A child near silence gets -100, since the logarithm of 0 is
        // not finite.
        volume = asChild && gain < 0.0001f ? -100.0f : 20.0f * std::log10(gain);
        return;
    }
    case 1: pan = std::clamp(x, -1.0f, 1.0f); return;
    case 2: pitch = std::clamp(x, -24.0f, 24.0f); return;
    case 3: lpf = std::clamp(x, 0.0f, 100.0f); return;
    case 4: hpf = std::clamp(x, 0.0f, 100.0f); return;
    case 5:
    case 6:
        // Parameters 5 and 6 affect a RandomBus addressed as a child, and the lower limit keeps
        // its delay above 0.
        if (auto* random = dynamic_cast<RandomBus*>(this); random && asChild)
            random->continuousDelay = std::clamp(static_cast<double>(x), 0.001, 100000.0);
        return;
    default: return;
    }
}

// The target's own parent and mixer links are left alone, and so are its equaliser and effective
// filter amounts, which UpdateEffective derives.
void CopyBusSettings(AudioBus& target, const AudioBus& source) {
    target.pitch = source.pitch;
    target.volume = source.volume;
    target.pan = source.pan;
    target.lpf = source.lpf;
    target.hpf = source.hpf;
    target.effectivePitch = source.effectivePitch;
    target.effectiveGain = source.effectiveGain;
    target.appliedGain = source.appliedGain;
    target.loops = source.loops;
    target.looping = source.looping;
    target.objectId = source.objectId;
    target.name = source.name;
    for (const std::unique_ptr<AudioBus>& child : source.children) {
        std::unique_ptr<AudioBus> copy = child ? child->Clone() : nullptr;
        // The parent link is a plain pointer and has to lead to the new owner, not to the source's
        // tree.
        if (copy) copy->parent = &target;
        // A null result is appended too, so on a target that had no children each index matches
        // the source's.
        target.children.push_back(std::move(copy));
    }
}

} // namespace soundengine
