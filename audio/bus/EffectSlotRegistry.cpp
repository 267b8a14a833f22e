// Effect slots and effect parameters of the audio layer.
#include "audio/bus/EffectSlotRegistry.h"

#include <mutex>
#include <unordered_map>
#include <vector>

#include "audio/al/AudioLayer.h"
#include "audio/bus/AudioEffect.h"
#include "audio/bus/MixerRegistry.h"
#include "audio/bus/PlayerModeFlag.h"
#include "platform/SystemServices.h"

namespace soundengine {

namespace {

// Shares one auxiliary effect slot among the nodes with the same object id and counts its uses.
// Acquiring finds or creates the entry and stores the handle in the node; the last release deletes
// the slot or, in player mode, stamps the time so that CollectEffectSlots can delete it later.
// Deletion also resets the handle in registered effect nodes. ApplyEffectParameters works on the
// node's own effect object and takes no lock.
struct SlotEntry {
    uint32_t objectId;
    int32_t uses;
    // Clock value when uses last fell to 0 in player mode; it matters only while uses is 0.
    uint64_t releaseTime;
    ALuint slot;
};

// Guards slots and slotClock. DeleteSlotAt enters the mixer registry's lock while this one is
// held.
std::mutex slotLock;
std::vector<SlotEntry> slots;
std::function<uint64_t()> slotClock = [] { return GetTicks(); };

void ForgetSlot(AudioMixer& node, void* context) {
    const auto* id = static_cast<const uint32_t*>(context);
    // The registry holds plain mixers as well, which the cast filters out. The value -1 marks a
    // node without a slot, as ApplyEffectParameters tests.
    if (auto* effect = dynamic_cast<AudioEffect*>(&node); effect && effect->objectId == *id) effect->slotHandle = -1;
}

// The caller must hold slotLock. Nodes lose the handle before the slot is deleted, so no
// registered node keeps a number that the audio layer may give out again.
void DeleteSlotAt(size_t position) {
    uint32_t id = slots[position].objectId;
    ForEachRegisteredMixer(ForgetSlot, &id);
    alDeleteAuxiliaryEffectSlots(1, &slots[position].slot);
    slots.erase(slots.begin() + static_cast<std::ptrdiff_t>(position));
}

} // namespace

int32_t AcquireEffectSlot(AudioEffect& node) {
    std::lock_guard<std::mutex> guard(slotLock);
    for (SlotEntry& entry : slots)
        if (entry.objectId == node.objectId) {
            // This also revives an idle entry: its count goes from 0 to 1, and the collector then
            // passes it over.
            ++entry.uses;
            node.slotHandle = static_cast<int32_t>(entry.slot);
            return node.slotHandle;
        }
    SlotEntry entry{node.objectId, 1, 0, 0};
    alGenAuxiliaryEffectSlots(1, &entry.slot);
    slots.push_back(entry);
    node.slotHandle = static_cast<int32_t>(entry.slot);
    alAuxiliaryEffectSloti(entry.slot, AL_EFFECTSLOT_EFFECT, static_cast<ALint>(node.effectHandle));
    return node.slotHandle;
}

void ReleaseEffectSlot(AudioEffect& node) {
    std::lock_guard<std::mutex> guard(slotLock);
    for (size_t i = 0; i < slots.size(); ++i) {
        // Skipping entries with no uses keeps an extra release from taking the count below 0.
        if (slots[i].objectId != node.objectId || slots[i].uses == 0) continue;
        if (--slots[i].uses > 0) return;
        if (PlayerModeFlag()) slots[i].releaseTime = slotClock();
        else DeleteSlotAt(i);
        return;
    }
}

void CollectEffectSlots() {
    std::lock_guard<std::mutex> guard(slotLock);
    const uint64_t now = slotClock();
    for (size_t i = 0; i < slots.size();) {
        // The position stays put after a deletion, because erase moves the next entry into it. A
        // slot idle for exactly 2000 ms stays; at 2001 ms it goes.
        if (slots[i].uses == 0 && slots[i].slot != 0 && now - slots[i].releaseTime > 2000) DeleteSlotAt(i);
        else ++i;
    }
}

int32_t EffectSlotCount() {
    std::lock_guard<std::mutex> guard(slotLock);
    return static_cast<int32_t>(slots.size());
}

void SetEffectSlotClock(std::function<uint64_t()> clock) {
    std::lock_guard<std::mutex> guard(slotLock);
    // An empty function brings the platform ticks back, so slotClock can be called without a
    // check.
    slotClock = clock ? std::move(clock) : [] { return GetTicks(); };
}

// Effect type of each settings kind; a kind outside 0-9 selects the null effect.
static ALint EffectType(int32_t kind) {
    static const ALint types[] = {1, 0x8000, 2, 3, 4, 5, 9, 10, 11, 12};
    return kind >= 0 && kind <= 9 ? types[kind] : 0;
}

// Parameter numbers of the keys 0-26 for the EAX reverb; the plain reverb takes 0-12 as 1-13.
static ALenum EaxParameter(int32_t key) {
    // Keys 15-17 share parameter 11 and keys 18-20 share 14, because each trio holds the
    // components of one vector.
    static const ALenum map[27] = {1, 2, 3, 4, 6, 7, 9, 10, 12, 13, 19, 22, 23, 5,
                                   8, 11, 11, 11, 14, 14, 14, 15, 16, 17, 18, 20, 21};
    return key >= 0 && key <= 26 ? map[key] : 0;
}

// Keys 27-65 map to the parameters of their own effect, counted from 1.
static ALenum OtherParameter(int32_t key) {
    // Key 45 lies between 43 and 49 and gives 45 - 43 + 1 = 3. The last entry, 66, serves only as
    // an upper bound.
    static const int32_t starts[] = {27, 33, 38, 43, 49, 52, 56, 66};
    for (int i = 0; i < 7; ++i)
        if (key >= starts[i] && key < starts[i + 1]) return key - starts[i] + 1;
    return 0;
}

void ApplyEffectParameters(AudioEffect& node) {
    const ALuint effect = node.effectHandle;
    // The type comes first, because it determines which parameters the effect accepts.
    alEffecti(effect, AL_EFFECT_TYPE, EffectType(node.effectKind));
    // Collects vector components across entries. They are sent at the third key, so the first two
    // must come earlier in parameters.
    float vector[3] = {0, 0, 0};
    for (const auto& [key, value] : node.parameters) {
        if (node.effectKind == 1) {
            if (key == 15 || key == 18) vector[0] = value;
            else if (key == 16 || key == 19) vector[1] = value;
            else if (key == 17 || key == 20) {
                vector[2] = value;
                alEffectfv(effect, EaxParameter(key), vector);
            } else if (key == 12) alEffecti(effect, EaxParameter(key), static_cast<ALint>(value));
            else alEffectf(effect, EaxParameter(key), value);
        } else if (node.effectKind == 0) {
            if (key < 0 || key > 12) continue;
            if (key == 12) alEffecti(effect, key + 1, static_cast<ALint>(value));
            else alEffectf(effect, key + 1, value);
        } else if (key == 27 || key == 28 || key == 43 || key == 44 || key == 51) {
            alEffecti(effect, OtherParameter(key), static_cast<ALint>(value));
        } else {
            alEffectf(effect, OtherParameter(key), value);
        }
    }
    // A slot takes over the effect's settings when the effect is attached, so changed parameters
    // reach it only by attaching again.
    if (node.slotHandle != -1)
        alAuxiliaryEffectSloti(static_cast<ALuint>(node.slotHandle), AL_EFFECTSLOT_EFFECT,
                               static_cast<ALint>(effect));
}

} // namespace soundengine
