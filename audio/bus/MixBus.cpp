// The mix bus: settings, blend tracks and mixing with gain ramps.
#include "audio/bus/MixBus.h"

#include <algorithm>
#include <cmath>

#include <rapidjson/document.h>

#include "audio/bus/AutomationMapping.h"
#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"

namespace soundengine {

// Mixes all children into one output, weighting each by volume, blend tracks, pan and the bus's
// own gain. UpdateValues copies the game values into tracks and automations, and Render works from
// those copies. Render applies automations first, then sets the children's gains, lets the blend
// tracks change them, and finally adds each child through the work buffer. A child's appliedGain
// carries its last gain into the next block, so that changes are ramped. Even sample indices are
// the left channel, odd ones the right.
float PanFactor(float pan, int32_t value) {
    return std::clamp(value % 2 == 0 ? 1.0f - pan : 1.0f + pan, 0.0f, 1.0f);
}

void MixBus::SaveSettings(JsonValue& object, LinkedObjects& linked, JsonAllocator& allocator) const {
    AddString(object, "type", "mix", allocator);
    JsonValue tracks(rapidjson::kArrayType);
    for (const BlendTrack& track : blendTracks) {
        JsonValue entry(rapidjson::kObjectType);
        AddInt(entry, "sx", ReferenceIndex(track.source, linked), allocator);
        JsonValue regions(rapidjson::kArrayType);
        for (const BlendRegion& region : track.regions) {
            JsonValue r(rapidjson::kObjectType);
            // The child is saved as an index into children, so reordering the children changes
            // which one the region controls.
            AddInt(r, "id", region.child, allocator);
            AddFloat(r, "s", region.start, allocator);
            AddFloat(r, "l", region.length, allocator);
            AddBool(r, "mi", region.fadeIn, allocator);
            AddBool(r, "mo", region.fadeOut, allocator);
            AddFloat(r, "bi", region.fadeInFraction, allocator);
            AddFloat(r, "bo", region.fadeOutFraction, allocator);
            regions.PushBack(r, allocator);
        }
        // AddMember and PushBack move the value out of their argument, so each array is filled
        // before it is handed over.
        entry.AddMember("c", regions, allocator);
        tracks.PushBack(entry, allocator);
    }
    object.AddMember("blendtracks", tracks, allocator);
    AddAutomations(object, "auto", automations, linked, allocator);
    AudioBus::SaveSettings(object, linked, allocator);
}

void MixBus::LoadSettings(const JsonValue& object, const LinkedObjects& linked, TQuelvarine* project) {
    AudioBus::LoadSettings(object, linked, project);
    const JsonValue* tracks = FindMember(object, "blendtracks");
    // Without "blendtracks" the function ends here, and "auto" is not read either.
    if (!tracks) return;
    if (tracks->IsArray()) {
        for (const JsonValue& entry : tracks->GetArray()) {
            BlendTrack track;
            track.source = ReadReference(entry, linked, project, TableId::Values, 0);
            if (const JsonValue* regions = FindMember(entry, "c"); regions && regions->IsArray()) {
                for (const JsonValue& r : regions->GetArray())
                    track.regions.push_back({ReadInt(r, "id", 0), ReadFloat(r, "s", 0), ReadFloat(r, "l", 0),
                                             ReadBool(r, "mi"), ReadBool(r, "mo"), ReadFloat(r, "bi", 0),
                                             ReadFloat(r, "bo", 0)});
            }
            blendTracks.push_back(std::move(track));
        }
    }
    if (const JsonValue* array = FindMember(object, "auto")) ReadAutomations(*array, linked, project, automations);
}

std::unique_ptr<AudioBus> MixBus::Clone() const {
    auto copy = std::make_unique<MixBus>();
    copy->blendTracks = blendTracks;
    copy->automations = automations;
    CopyBusSettings(*copy, *this);
    return copy;
}

void MixBus::UpdateValues() {
    for (BlendTrack& track : blendTracks) {
        track.value = ReadValueFloat(track.source);
        // The limits are read again at each update; ApplyBlendTracks uses them to scale the value.
        track.minimum = static_cast<float>(track.source.GetInt(XmlId::ValueRandomMin));
        track.maximum = static_cast<float>(track.source.GetInt(XmlId::ValueRandomMax));
    }
    for (Automation& automation : automations)
        automation.value = ReadValueFloat(automation.source);
    // Passing the call down lets nested mix buses refresh their own tracks and automations.
    for (const std::unique_ptr<AudioBus>& child : children)
        if (child) child->UpdateValues();
}

static float Root(float x) {
    // The clamp keeps negative input away from the square root and holds the result between 0 and
    // 1.
    return std::sqrt(std::clamp(x, 0.0f, 1.0f));
}

void MixBus::ApplyBlendTracks() {
    const int32_t childCount = static_cast<int32_t>(children.size());
    for (const BlendTrack& track : blendTracks) {
        // A value of 30 with limits 20 and 40 gives w = 0.5. Region starts and lengths use this
        // same scale.
        const float w = (track.value - track.minimum) / (track.maximum - track.minimum);
        const auto& regions = track.regions;
        for (size_t k = 0; k < regions.size(); ++k) {
            const BlendRegion& region = regions[k];
            // Regions refer to children by index, so one that points past the list or at an empty
            // place is passed over.
            if (region.child < 0 || region.child >= childCount || !children[region.child]) continue;
            AudioBus& child = *children[region.child];
            const float s = region.start, d = region.length, e = s + d;
            // The margin of 0.01 keeps a region active just past its ends: one from 0.2 to 0.5 is
            // silenced only above 0.51.
            if (w < s - 0.01f || w > e + 0.01f) {
                child.effectiveGain = 0;
                continue;
            }
            // The first matching case wins. With start 0.2, length 0.4 and fade-in fraction 0.5,
            // the fade runs from 0.2 to 0.4, and w = 0.25 gives Root(0.25) = 0.5. Without own
            // fades, overlapping neighbours crossfade: for regions 0 to 0.6 and 0.4 to 1, w = 0.45
            // gives both 0.5. This compares adjacent entries, so it depends on the regions' order.
            float g = 1.0f;
            if (region.fadeIn && w < s + d * region.fadeInFraction)
                g = Root((w - s) / (d * region.fadeInFraction));
            else if (region.fadeOut && w > s + d * region.fadeOutFraction)
                g = 1.0f - Root((w - s - d * region.fadeOutFraction) / ((1.0f - region.fadeOutFraction) * d));
            else if (!region.fadeIn && k > 0 && w < regions[k - 1].start + regions[k - 1].length)
                g = Root((w - s) / (regions[k - 1].start + regions[k - 1].length - s));
            else if (!region.fadeOut && k + 1 < regions.size() && w > regions[k + 1].start)
                g = 1.0f - Root((w - regions[k + 1].start) / (e - regions[k + 1].start));
            // Volume is in decibels, so -20 gives a factor of 0.1. The gain is replaced, not
            // multiplied, so if several regions name one child, the last one decides.
            child.effectiveGain = std::pow(10.0f, child.volume / 20.0f) * g;
        }
    }
}

int32_t MixBus::Render(float* output, int32_t count) {
    // The work buffer holds 2048 samples, so a larger request is cut and the smaller count
    // returned.
    count = std::min(count, 2048);
    for (const Automation& automation : automations) {
        const float x = MapAutomation(automation);
        // A negative target means this bus itself; any other is an index into children.
        if (automation.target < 0) ApplyAutomation(automation.parameter, x, false);
        else if (automation.target < static_cast<int32_t>(children.size()) && children[automation.target])
            children[automation.target]->ApplyAutomation(automation.parameter, x, true);
    }
    UpdateEffective();
    // The blend tracks write only to children that a region names, so every gain is first reset to
    // the plain volume. Otherwise a gain from the previous block could remain.
    for (const std::unique_ptr<AudioBus>& child : children)
        if (child) child->effectiveGain = std::pow(10.0f, child->volume / 20.0f);
    ApplyBlendTracks();
    for (const std::unique_ptr<AudioBus>& child : children) {
        // A child is skipped only when its previous gain is negligible too. One that has just
        // dropped to 0 is rendered once more, so that it fades out instead of stopping abruptly.
        if (!child || (child->effectiveGain < 0.00001f && child->appliedGain < 0.00001f)) continue;
        // Render adds to its buffer, as this one does, so the previous child's samples must be
        // cleared.
        std::fill(work, work + count, 0.0f);
        const float G = effectiveGain * child->effectiveGain;
        child->effectiveGain = G;
        const int32_t n = child->Render(work, count);
        // Set again because the child's Render may have changed it.
        child->effectiveGain = G;
        // With so few samples nothing is added and appliedGain stays, so the ramp is still due in
        // a later block.
        if (n < 3) continue;
        const float P = child->appliedGain;
        for (int32_t k = 0; k < n; ++k) {
            // The gain moves from P to G over the first 128 samples: from 0 to 1, sample 64 gets
            // 0.5.
            const float gain = k < 128 ? P + static_cast<float>(k) * (G - P) / 128.0f : G;
            // A pan of 0.5 halves the left samples and leaves the right at full level, since the
            // factor is capped at 1.
            output[k] += PanFactor(child->pan, k) * work[k] * gain;
        }
        child->appliedGain = G;
    }
    return count;
}

} // namespace soundengine
