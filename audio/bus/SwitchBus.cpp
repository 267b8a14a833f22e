// The switch bus: selection by value, crossfades and continuous play.
#include "audio/bus/SwitchBus.h"

#include <algorithm>
#include <cmath>

#include <rapidjson/document.h>

#include "audio/bus/AutomationMapping.h"
#include "audio/bus/MixBus.h"
#include "data/game/GameTableIds.h"

namespace soundengine {

// Plays a clone of the child whose number, counted from 1, equals the current value; 0 stands for
// silence. UpdateValues only stores the value, and Render compares it with currentIndex and either
// starts a crossfade or, without crossfading, selects anew once nothing is playing. During a fade
// current is the outgoing clone and incoming its successor, which takes over when the fade is
// done. Both are rendered through the shared work buffer, so one has to be mixed before the next
// is filled.
void SwitchBus::SaveSettings(JsonValue& object, LinkedObjects& linked, JsonAllocator& allocator) const {
    AddString(object, "type", "switch", allocator);
    AddInt(object, "sx", ReferenceIndex(switchValue, linked), allocator);
    AddBool(object, "cont", continuous, allocator);
    AddBool(object, "contpo", playOnce, allocator);
    AddBool(object, "contdcfs", dontCrossfadeFromSilence, allocator);
    AddBool(object, "cfade", crossfade, allocator);
    AddInt(object, "cflen", crossfadeLength, allocator);
    AudioBus::SaveSettings(object, linked, allocator);
}

// The common keys are written for a switch bus but not read back.
void SwitchBus::LoadSettings(const JsonValue& object, const LinkedObjects& linked, TQuelvarine* project) {
    // Without either key the object holds no switch settings and every field stays as it is.
    if (!FindMember(object, "sid") && !FindMember(object, "sx")) return;
    switchValue = ReadReference(object, linked, project, TableId::Values, -1);
    currentValue = ReadValueFloat(switchValue);
    continuous = ReadBool(object, "cont");
    if (FindMember(object, "cfade")) {
        crossfade = ReadBool(object, "cfade");
        crossfadeLength = ReadInt(object, "cflen", 0);
    }
    if (FindMember(object, "contpo")) {
        playOnce = ReadBool(object, "contpo");
        dontCrossfadeFromSilence = ReadBool(object, "contdcfs");
    }
}

// The playing clones and the clock are not copied; selectPending is initially true, so the copy
// selects its own child in its first Render.
std::unique_ptr<AudioBus> SwitchBus::Clone() const {
    auto copy = std::make_unique<SwitchBus>();
    copy->currentValue = currentValue;
    copy->continuous = continuous;
    copy->playOnce = playOnce;
    copy->dontCrossfadeFromSilence = dontCrossfadeFromSilence;
    copy->crossfade = crossfade;
    copy->crossfadeLength = crossfadeLength;
    copy->switchValue = switchValue;
    CopyBusSettings(*copy, *this);
    return copy;
}

void SwitchBus::UpdateValues() {
    currentValue = ReadValueFloat(switchValue);
    // The templates are refreshed as well, so clones made from them later start with current
    // values.
    for (const std::unique_ptr<AudioBus>& child : children)
        if (child) child->UpdateValues();
    if (current) current->UpdateValues();
    if (incoming) incoming->UpdateValues();
}

void SwitchBus::Seek(double seconds) {
    clock = seconds;
    // Stays set: children cloned later are moved to the clock too, and Render keeps time through
    // silence instead of reporting the end.
    seeked = true;
    if (current) current->Seek(seconds);
    if (incoming) incoming->Seek(seconds);
}

std::unique_ptr<AudioBus> SwitchBus::CloneChild(int32_t index) {
    // An index of -1, from value 0, also ends here, and the null result means silence.
    if (index < 0 || index >= static_cast<int32_t>(children.size()) || !children[index]) return nullptr;
    std::unique_ptr<AudioBus> clone = children[index]->Clone();
    if (!clone) return nullptr;
    if (seeked) clone->Seek(clock);
    clone->parent = this;
    return clone;
}

void SwitchBus::SelectChild() {
    current.reset();
    // The value counts from 1, so 3 selects index 2.
    const int32_t index = static_cast<int32_t>(currentValue) - 1;
    current = CloneChild(index);
    if (current) currentIndex = index;
}

// Takes the pointer by reference because a continuous child that ends early is replaced by a new
// clone of itself. If cloning fails the pointer becomes null, so callers test it again before
// mixing.
int32_t SwitchBus::FillFromChild(std::unique_ptr<AudioBus>& child, int32_t count) {
    std::fill(work, work + count, 0.0f);
    int32_t filled = 0;
    while (child) {
        const int32_t n = child->Render(work + filled, count - filled);
        filled += n;
        // A child that gives nothing ends the loop, which would otherwise go round forever.
        if (filled >= count || n == 0) break;
        if (continuous) {
            std::unique_ptr<AudioBus> fresh = child->Clone();
            if (fresh) fresh->parent = this;
            child = std::move(fresh);
        }
    }
    return filled;
}

// Moves from the gain last applied to the target over 128 values, which avoids a click. From 0 to
// 0.5 the gain is 0.25 at value 64. A shorter block stores the gain it reached, and the next one
// goes on from there.
void SwitchBus::MixRamped(AudioBus& child, float target, float* output, int32_t count) {
    const float previous = child.appliedGain;
    const float step = (target - previous) / 128.0f;
    float gain = previous;
    for (int32_t k = 0; k < count; ++k) {
        if (k < 128) gain = previous + step * static_cast<float>(k);
        else gain = target;
        output[k] += PanFactor(child.pan, k) * work[k] * gain;
    }
    child.appliedGain = count >= 128 ? target : gain;
}

int32_t SwitchBus::Render(float* output, int32_t count) {
    count = std::min(count, 2048);
    if (selectPending) {
        SelectChild();
        selectPending = false;
    }
    if (!current && !seeked && !continuous) return 0;
    const int32_t childCount = static_cast<int32_t>(children.size());
    const int32_t chosen = static_cast<int32_t>(currentValue) - 1;
    if (crossfade && !incoming) {
        // Going to -1 fades to silence, while a value beyond the last child is ignored. While a
        // clone is fading in, a further change waits for the fade to finish.
        if (chosen >= -1 && chosen < childCount && chosen != currentIndex) {
            incoming = CloneChild(chosen);
            fadeStart = clock;
            // Set even when no clone was made, so the same change does not start a new fade in
            // each block.
            currentIndex = chosen;
            if (!current && dontCrossfadeFromSilence) current = std::move(incoming);
            else crossfading = true;
        }
    } else if (!crossfade && !current) {
        // Without crossfading a new value takes effect only here, after the old child is gone.
        currentIndex = -1;
        if (chosen >= -1 && chosen < childCount) SelectChild();
    }
    const double dt = count * 0.5 / 44100;
    if (!current && !incoming && seeked) {
        clock += dt;
        return count;
    }
    UpdateEffective();
    clock += dt;
    while (crossfading) {
        // Progress from 0 to 1; a length of 0 counts as 1 ms to avoid dividing by zero. 50 ms into
        // a 200 ms fade x is 0.25 and its root 0.5, so both clones play at half gain.
        const double x = std::clamp((clock - fadeStart) / (std::max(crossfadeLength, 1) / 1000.0), 0.0, 1.0);
        if (x < 1) {
            const float root = static_cast<float>(std::sqrt(x));
            if (current) {
                FillFromChild(current, count);
                if (current) MixRamped(*current, (1.0f - root) * effectiveGain, output, count);
            }
            if (incoming) {
                FillFromChild(incoming, count);
                if (incoming) MixRamped(*incoming, root * effectiveGain, output, count);
            }
            return count;
        }
        // The fade is over: the newcomer becomes current and is rendered by the plain path below
        // in this same block.
        current = std::move(incoming);
        crossfading = false;
    }
    if (!current) return count;
    const float g = current->effectiveGain;
    std::fill(work, work + count, 0.0f);
    const int32_t n = current->Render(work, count);
    for (int32_t k = 0; k < n; ++k)
        output[k] += g * work[k];
    current->appliedGain = g;
    // One missing value is not taken as the end, and n > 0 stops a child that yields nothing from
    // recursing endlessly.
    if (n + 1 < count && continuous && n > 0) {
        if (playOnce) {
            current.reset();
            return count;
        }
        SelectChild();
        // Fills the rest of the block from the new clone: after 500 of 2048 values, 1548 remain.
        Render(output + n, count - n);
        return count;
    }
    return n;
}

} // namespace soundengine
