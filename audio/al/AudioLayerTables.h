// The layer's process-wide state: the four handle tables, the master gain and the device,
// all guarded by the layer lock. Internal to the layer.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "audio/al/ALeffect.h"
#include "audio/al/AudioBuffer.h"
#include "audio/al/AudioLayer.h"
#include "audio/al/AudioSource.h"
#include "audio/al/EffectSlot.h"
#include "platform/TMutex.h"

// Handles are the table index plus 1; 0 never names an object.
template <class T> class HandleTable {
public:
    T* Find(ALuint handle) const {
        if (handle == 0 || handle > entries.size()) return nullptr;
        return entries[handle - 1].get();
    }
    // Takes the first empty entry, or appends.
    ALuint Add(std::unique_ptr<T> object) {
        for (size_t i = 0; i < entries.size(); ++i)
            if (!entries[i]) {
                entries[i] = std::move(object);
                return static_cast<ALuint>(i + 1);
            }
        entries.push_back(std::move(object));
        return static_cast<ALuint>(entries.size());
    }
    void Erase(ALuint handle) {
        if (Find(handle)) entries[handle - 1].reset();
    }

    std::vector<std::unique_ptr<T>> entries;
};

struct AudioLayerTables {
    TMutex lock;
    HandleTable<AudioSource> sources;
    HandleTable<AudioBuffer> buffers;
    HandleTable<ALeffect> effects;
    HandleTable<EffectSlot> slots;
    float masterGain = 1.0f;
    uint32_t device = 0; // SDL device id, 0 when none is open
};

AudioLayerTables& Layer();

// Count and array are usable when the count is positive and the array is given.
inline bool ValidArray(ALsizei count, const void* handles) { return count > 0 && handles; }
