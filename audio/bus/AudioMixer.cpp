// Mixer settings, automation and effective values.
#include "audio/bus/AudioMixer.h"

#include <algorithm>
#include <cmath>

#include <rapidjson/document.h>

#include "audio/bus/AudioEffect.h"
#include "audio/bus/AutomationMapping.h"
#include "audio/bus/MixerRegistry.h"
#include "data/game/GameTableIds.h"

namespace soundengine {

// Saves and loads a mixer's levels, sends, automations and equaliser link, and derives the values
// that take effect. UpdateValues samples the automation sources into their records; Update then
// maps those samples, overwrites the settings they drive and combines the result with the
// parent's. Both walk from a node down through its children, so they are meant to start at the
// root. Links to other objects are stored in the text as indices into the linked-objects list, so
// text and list belong together.
void AudioMixer::SaveSettings(std::string& text, LinkedObjects& linked) const {
    rapidjson::Document document(rapidjson::kArrayType);
    JsonAllocator& allocator = document.GetAllocator();
    JsonValue object(rapidjson::kObjectType);
    AddString(object, "type", "mixer", allocator);
    AddFloat(object, "volume", volume, allocator);
    AddFloat(object, "pan", pan, allocator);
    AddFloat(object, "pitch", pitch, allocator);
    AddFloat(object, "lpf", lpf, allocator);
    AddFloat(object, "hpf", hpf, allocator);
    AddAutomations(object, "auto", automations, linked, allocator);
    JsonValue sendArray(rapidjson::kArrayType);
    for (const AudioSend& send : sends) {
        JsonValue entry(rapidjson::kObjectType);
        AddInt(entry, "sx", ReferenceIndex(send.target, linked), allocator);
        AddFloat(entry, "send", send.gain, allocator);
        AddFloat(entry, "scale", send.scale, allocator);
        sendArray.PushBack(entry, allocator);
    }
    object.AddMember("send", sendArray, allocator);
    // Written only when an equaliser is linked; on loading, a missing member reads as -1, which
    // means none.
    if (!eqEffect.IsEmpty()) AddInt(object, "eq", ReferenceIndex(eqEffect, linked), allocator);
    document.PushBack(object, allocator);
    text = WriteCompact(document);
}

// Passes each field's present value as the fallback, so a key the effect lacks leaves that field
// alone: an effect holding only key 57 changes LowCutoff and nothing else.
static void CopyEqualizer(const AudioEffect& effect, EqualizerSettings& eq) {
    eq.LowGain = static_cast<float>(effect.FindParameter(56, eq.LowGain));
    eq.LowCutoff = static_cast<float>(effect.FindParameter(57, eq.LowCutoff));
    eq.Mid1Gain = static_cast<float>(effect.FindParameter(58, eq.Mid1Gain));
    eq.Mid1Center = static_cast<float>(effect.FindParameter(59, eq.Mid1Center));
    eq.Mid1Width = static_cast<float>(effect.FindParameter(60, eq.Mid1Width));
    eq.Mid2Gain = static_cast<float>(effect.FindParameter(61, eq.Mid2Gain));
    eq.Mid2Center = static_cast<float>(effect.FindParameter(62, eq.Mid2Center));
    eq.Mid2Width = static_cast<float>(effect.FindParameter(63, eq.Mid2Width));
    eq.HighGain = static_cast<float>(effect.FindParameter(64, eq.HighGain));
    eq.HighCutoff = static_cast<float>(effect.FindParameter(65, eq.HighCutoff));
}

void AudioMixer::LoadSettings(const JsonValue& object, const LinkedObjects& linked, TQuelvarine* project) {
    // A missing "volume" marks text without settings, such as the default [{'type':'mixer'}].
    // Everything then keeps its initial value, sends and automations included.
    if (!FindMember(object, "volume")) return;
    volume = ReadFloat(object, "volume", 0);
    // "lpf" stands for the whole group: without it, "hpf", "pitch" and "pan" are not read even if
    // present.
    if (FindMember(object, "lpf")) {
        lpf = ReadFloat(object, "lpf", 0);
        hpf = ReadFloat(object, "hpf", 0);
        pitch = ReadFloat(object, "pitch", 0);
        pan = ReadFloat(object, "pan", 0);
    }
    if (const JsonValue* array = FindMember(object, "auto")) ReadAutomations(*array, linked, project, automations);
    if (const JsonValue* array = FindMember(object, "send"); array && array->IsArray()) {
        for (const JsonValue& entry : array->GetArray()) {
            AudioSend send;
            send.target = ReadReference(entry, linked, project, TableId::AudioBusses, 0);
            send.gain = ReadFloat(entry, "send", 0);
            send.scale = ReadFloat(entry, "scale", 1.0f);
            sends.push_back(std::move(send));
        }
    }
    const int32_t eq = ReadInt(object, "eq", -1);
    if (eq < 0 || eq >= static_cast<int32_t>(linked.size())) return;
    eqEffect = linked[eq];
    // A linked mixer that is not an effect leaves eqEffect set but eqMixer null and the equaliser
    // at its defaults. The parameters are copied here once, so later changes to the effect do not
    // reach this mixer by themselves.
    auto* effect = dynamic_cast<AudioEffect*>(GetMixer(eqEffect));
    if (!effect) return;
    eqMixer = effect;
    CopyEqualizer(*effect, equalizer);
}

void AudioMixer::UpdateValues() {
    for (Automation& automation : automations)
        automation.value = ReadValueFloat(automation.source);
    for (const std::unique_ptr<AudioMixer>& child : children)
        child->UpdateValues();
}

void AudioMixer::ApplyAutomation(int32_t parameter, float x) {
    switch (parameter) {
    // The input is a linear factor but volume is in dB: 1 gives 0 dB and 2 about 6 dB. 0 gives
    // minus infinity, which Update turns back into a gain of 0.
    case 0: volume = 20.0f * std::log10(std::clamp(x, 0.0f, 2.0f)); return;
    case 1: pan = std::clamp(x, -1.0f, 1.0f); return;
    case 2: pitch = std::clamp(x, -24.0f, 24.0f); return;
    case 3: lpf = std::clamp(x, 0.0f, 100.0f); return;
    case 4: hpf = std::clamp(x, 0.0f, 100.0f); return;
    default: break;
    }
    // Parameters 8 to 11 set the gain of sends 0 to 3, and 12 to 15 their scale, so 13 is the
    // scale of send 1. Below 8 the subtraction wraps to a huge index, which the next line rejects
    // before it is used.
    const size_t send = static_cast<size_t>(parameter >= 12 ? parameter - 12 : parameter - 8);
    if (parameter < 8 || parameter > 15 || send >= sends.size()) return;
    (parameter >= 12 ? sends[send].scale : sends[send].gain) = std::clamp(x, 0.0f, 1.0f);
}

void AudioMixer::Update() {
    // Must come before the effective values are derived from the settings. When two automations
    // drive the same parameter, the later one in the list wins.
    for (const Automation& automation : automations)
        ApplyAutomation(automation.parameter, MapAutomation(automation));
    effectiveGain = std::pow(10.0f, volume / 20.0f);
    effectivePitch = pitch;
    effectiveLpf = lpf;
    effectiveHpf = hpf;
    if (parent) {
        // Gains multiply, semitones add and the larger filter value wins. A node at -20 dB under a
        // parent at -20 dB gets 0.1 * 0.1 = 0.01, and an lpf of 30 under 50 becomes 50. Pan is not
        // inherited.
        effectiveGain *= parent->effectiveGain;
        effectivePitch += parent->effectivePitch;
        effectiveLpf = std::max(effectiveLpf, parent->effectiveLpf);
        effectiveHpf = std::max(effectiveHpf, parent->effectiveHpf);
    }
    for (const std::unique_ptr<AudioMixer>& child : children)
        child->Update();
}

} // namespace soundengine
