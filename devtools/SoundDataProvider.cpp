// The sound rows are rebuilt from the sound system each frame: items first, then the bus
// trees under the audio thread's locks, then the mixers.
#include "devtools/SoundDataProvider.h"

#include <cstdio>

#include "audio/bus/AudioMixer.h"
#include "audio/bus/AudioSourceBus.h"
#include "audio/engine/AudioDataSource.h"
#include "audio/sound/AudioVoice.h"
#include "audio/sound/ContainerVoices.h"
#include "audio/sound/TFFMPEGSoundItem.h"
#include "audio/sound/TSoundBase.h"
#include "audio/sound/TSoundItem.h"
#include "devtools/QelObjProvider.h"
#include "platform/TMutex.h"

namespace {

// Formats in two passes: the first call has no buffer and only measures, the second writes the
// text. A negative result from the measuring call, a formatting error, gives an empty string.
std::string SoundDataProviderPrinted(const char* format, auto... values) {
    const int size = std::snprintf(nullptr, 0, format, values...);
    std::string text(size_t(size > 0 ? size : 0), '\0');
    // The size passed counts the terminator, which lands on the string's own closing null.
    std::snprintf(text.data(), text.size() + 1, format, values...);
    return text;
}

// Null for an item that is not a TFFMPEGSoundItem and for one whose voice is not set. The pointer
// is borrowed from the item.
const soundengine::AudioVoice* VoiceOf(const soundengine::TSoundItem& item) {
    const auto* played = dynamic_cast<const soundengine::TFFMPEGSoundItem*>(&item);
    return played ? played->voice.get() : nullptr;
}

// Sums a bus and everything below it. It takes no lock itself, so that the recursion runs under
// the single one SoundDataBytes holds. Data read by two source buses counts once for each of them.
int64_t SourceDataBytes(const soundengine::AudioBus& bus) {
    int64_t bytes = 0;
    if (const auto* source = dynamic_cast<const soundengine::AudioSourceBus*>(&bus))
        if (source->dataSource) bytes += source->dataSource->length;
    for (const auto& child : bus.children)
        if (child) bytes += SourceDataBytes(*child);
    return bytes;
}

} // namespace

int32_t SoundSourceState(const soundengine::TSoundItem& item) {
    const soundengine::AudioVoice* voice = VoiceOf(item);
    return voice ? voice->state : 0;
}

float SoundFadeFactor(const soundengine::TSoundItem& item) {
    const auto* played = dynamic_cast<const soundengine::TFFMPEGSoundItem*>(&item);
    return played ? played->fadeFactor : 1.0f;
}

int64_t SoundDataBytes(const soundengine::TSoundItem& item) {
    const soundengine::AudioVoice* voice = VoiceOf(item);
    if (!voice || !voice->root) return 0;
    TMutexLock audio(soundengine::SoundLock());
    return SourceDataBytes(*voice->root);
}

// Depth 2 gives six spaces. A negative depth counts as 0, since the conversion to size_t would
// otherwise ask for a huge string.
std::string SoundIndent(int32_t depth) {
    return std::string(size_t(depth > 0 ? depth : 0) * 3, ' ');
}

std::string SoundItemText(const std::string& name, float volume, float product, double position,
                          double length, bool loop, bool fading, float fadeTarget, int32_t fadeElapsed,
                          int32_t fadeDuration, float factor) {
    // The sound system has no play-through flag: that field stays empty.
    std::string text = SoundDataProviderPrinted("%s %.2f %.2f %.1f %.1f %s %s ", name.c_str(), double(volume),
                                                double(product), position, length, loop ? " loop" : "", "");
    // A fade to silence, a quarter done, adds "0.000000 250/1000 0.750000": target, elapsed and
    // total time, present factor.
    if (fading)
        text += SoundDataProviderPrinted("%f %d/%d %f", double(fadeTarget), fadeElapsed, fadeDuration,
                                         double(factor));
    return text;
}

// The caller holds the audio lock, as Refill does: names, gains and data positions are read
// straight from the live bus.
void AddBusTree(std::vector<SoundRow>& rows, const soundengine::AudioBus& bus, int32_t depth) {
    std::string text = SoundDataProviderPrinted(
        "%s%s %.2f %.2f %.2f %.2f", SoundIndent(depth).c_str(), bus.name.c_str(), double(bus.effectiveGain),
        double(bus.effectivePitch), double(bus.effectiveLpf), double(bus.effectiveHpf));
    const auto* source = dynamic_cast<const soundengine::AudioSourceBus*>(&bus);
    if (source && source->dataSource)
        text += SoundDataProviderPrinted(" %.1f %.1f", double(source->dataSource->GetPosition()) / 1000.0,
                                         double(source->dataSource->GetDuration()) / 1000.0);
    // State -1 keeps DrawItemDecoration from giving this row an icon. The parent goes in before
    // its children, which the indentation relies on to read as a tree.
    rows.push_back({std::move(text), -1});
    for (const auto& child : bus.children)
        if (child) AddBusTree(rows, *child, depth + 1);
}

void AddMixerTree(std::vector<SoundRow>& rows, const soundengine::AudioMixer& mixer, int32_t depth) {
    rows.push_back({SoundDataProviderPrinted("%sMixer: %s %.2f %.2f %.2f %.2f", SoundIndent(depth).c_str(),
                                             mixer.name.c_str(), double(mixer.effectiveGain),
                                             double(mixer.effectivePitch), double(mixer.effectiveLpf),
                                             double(mixer.effectiveHpf)),
                    -1});
    for (const auto& child : mixer.children)
        if (child) AddMixerTree(rows, *child, depth + 1);
}

// Values other than 2 and 1 give the stop icon, -1 included, so rows without an icon must be
// filtered out before the call.
const char* SoundStateIcon(int32_t state) {
    return state == 2 ? "play.png" : state == 1 ? "pause.png" : "stop.png";
}

void SoundDataProvider::DrawItemDecoration(const TRectF& box, uint64_t row, ItemStyle&, bool, bool) {
    if (row < rows.size() && rows[row].state >= 0) DrawRowIcon(box, SoundStateIcon(rows[row].state));
}

// The old rows go first, so a null sound system, or one that is not a TSoundBase, leaves the list
// empty instead of stale.
void SoundDataProvider::Refill(soundengine::TSoundInterface* sound) {
    rows.clear();
    auto* base = dynamic_cast<soundengine::TSoundBase*>(sound);
    if (!base) return;
    for (const auto& item : base->Items()) {
        if (!item || !item->IsLive()) continue;
        const float volume = float(item->GetVolume());
        // The second figure in the row is volume times this factor: volume 80 at factor 0.5 prints
        // 80.00 and 40.00. Items without a fade factor get 1, which makes both figures equal.
        const float factor = SoundFadeFactor(*item);
        rows.push_back(
            {SoundItemText(item->path.ToUtf8(), volume, volume * factor, item->GetOffset() / 1000.0,
                           item->GetDuration() / 1000.0, item->IsLooping(), item->fading, item->fadeTo,
                           item->fadeElapsed, item->fadeDuration, factor),
             SoundSourceState(*item)});
    }
    {
        // The container voices lock is taken before the audio lock and released after it. Code
        // that needs both must keep this order, or two threads can each wait for the other's lock.
        TMutexLock voices(soundengine::ContainerVoicesLock());
        TMutexLock audio(soundengine::SoundLock());
        for (const soundengine::AudioVoice* voice : soundengine::ContainerVoices())
            if (voice && voice->root) AddBusTree(rows, *voice->root, 0);
    }
    for (const auto& mixer : base->RootMixers())
        if (mixer) AddMixerTree(rows, *mixer, 0);
}
