// Writing live values into a running preview's buses and mixers.
#include "editor/audio/LiveValueApply.h"

#include "audio/bus/AudioMixer.h"
#include "audio/bus/MixBus.h"
#include "audio/bus/RandomBus.h"
#include "audio/bus/SwitchBus.h"
#include "audio/bus/SyncBus.h"
#include "data/game/GameTableIds.h"

using namespace soundengine;

namespace {

// Carries one changed value to everything that follows it, in two directions: down a bus tree by
// recursion, and up a mixer's parent chain as a prepared list. Every place decides by the same
// link test. On the way down, buses only store the number, while each mixer on the way up also
// recalculates after its automations are set.
void SetAutomations(std::vector<Automation>& automations, int32_t valueId, float x) {
    for (Automation& automation : automations)
        if (FollowsValue(automation.source, valueId)) automation.value = x;
}

} // namespace

// The table is compared as well because ids can repeat between tables: object 7 of another table
// does not follow value 7.
bool FollowsValue(const TQelObjRef& source, int32_t valueId) {
    if (source.IsEmpty()) return false;
    const TObjectId& id = source.GetId();
    return id.table == TableId::Values && id.id == valueId;
}

void ApplyLiveValue(AudioBus* bus, int32_t valueId, float x) {
    if (!bus) return;
    // By the runtime kind, which each bus class sets: cheaper than casts while the lock is held.
    switch (bus->kind) {
    case kMixBus: {
        auto& mix = static_cast<MixBus&>(*bus);
        for (BlendTrack& track : mix.blendTracks)
            if (FollowsValue(track.source, valueId)) track.value = x;
        SetAutomations(mix.automations, valueId, x);
        // A mix container plays its children themselves: a value they follow must reach them.
        for (const auto& child : mix.children)
            ApplyLiveValue(child.get(), valueId, x);
        return;
    }
    case kSyncBus: {
        auto& sync = static_cast<SyncBus&>(*bus);
        SetAutomations(sync.automations, valueId, x);
        // Marker conditions hold whole numbers, so 2.9 is stored as 2.
        for (SyncMarker& marker : sync.markers)
            if (FollowsValue(marker.condition, valueId)) marker.currentValue = float(int32_t(x));
        // Sounding tracks are reached through their own clones, so updating the children alone
        // would leave them on the old value.
        for (const SyncBus::PlayingTrack& track : sync.playing)
            ApplyLiveValue(track.clone.get(), valueId, x);
        for (const auto& child : sync.children)
            ApplyLiveValue(child.get(), valueId, x);
        return;
    }
    case kSwitchBus: {
        auto& choice = static_cast<SwitchBus&>(*bus);
        if (FollowsValue(choice.switchValue, valueId)) choice.currentValue = x;
        // Only the playing child and the one coming in are reached, not the full list of children.
        // Either may be null, which the call ignores.
        ApplyLiveValue(choice.current.get(), valueId, x);
        ApplyLiveValue(choice.incoming.get(), valueId, x);
        return;
    }
    case kRandomBus:
        for (const auto& playing : static_cast<RandomBus&>(*bus).playing)
            ApplyLiveValue(playing.get(), valueId, x);
        return;
    default:
        return;
    }
}

// Null gives an empty path. The parent chain must end in null, or the loop never does.
std::vector<AudioMixer*> MixerPath(AudioMixer* mixer) {
    std::vector<AudioMixer*> path;
    for (; mixer; mixer = mixer->parent)
        path.push_back(mixer);
    return path;
}

void ApplyMixerValue(const std::vector<AudioMixer*>& path, int32_t valueId, float x) {
    // Each mixer is updated after all its automations are set, and also when none of them follows
    // the value.
    for (AudioMixer* mixer : path) {
        SetAutomations(mixer->automations, valueId, x);
        mixer->Update();
    }
}
