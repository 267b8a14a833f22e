// SoundDataProvider: the Sounds page's rows: the playing sound items, then the bus trees of
// the playing containers, then the mixer trees, each row's text made when the rows are
// filled. The rows hold texts only, never the sound system's objects, which the audio thread
// may retire between two frames.
#pragma once

#include <string>
#include <vector>

#include "gui/widgets/DataProvider.h"

namespace soundengine {
class AudioBus;
class AudioMixer;
class TSoundInterface;
class TSoundItem;
} // namespace soundengine

struct SoundRow {
    std::string text;
    // The play-state icon of a sound item: 2 playing, 1 paused, 0 stopped; -1 none.
    int32_t state = -1;
};

// Three spaces per level.
std::string SoundIndent(int32_t depth);
// "%s %.2f %.2f %.1f %.1f %s %s " of a sound item, with its fade after it.
std::string SoundItemText(const std::string& name, float volume, float product, double position,
                          double length, bool loop, bool fading, float fadeTarget, int32_t fadeElapsed,
                          int32_t fadeDuration, float factor);
// What a sound item's voice reports: its play state (2 playing, 1 paused, 0 stopped; 0 without a
// voice), its fade factor (1 for an item of another kind) and the bytes of the sound data its
// source buses read. The data bytes are read under the audio lock.
int32_t SoundSourceState(const soundengine::TSoundItem& item);
float SoundFadeFactor(const soundengine::TSoundItem& item);
int64_t SoundDataBytes(const soundengine::TSoundItem& item);
// The bus and its children one level deeper, depth first; a source bus with its data adds its
// play position and length in seconds.
void AddBusTree(std::vector<SoundRow>& rows, const soundengine::AudioBus& bus, int32_t depth);
void AddMixerTree(std::vector<SoundRow>& rows, const soundengine::AudioMixer& mixer, int32_t depth);
// "play.png", "pause.png" or "stop.png".
const char* SoundStateIcon(int32_t state);

class SoundDataProvider final : public DataProvider {
public:
    uint64_t GetCount(bool) override { return rows.size(); }
    const char* GetText(uint64_t row) override { return row < rows.size() ? rows[row].text.c_str() : ""; }
    void MoveItem(uint64_t, uint64_t) override {}
    void SetText(uint64_t, const std::string&) override {}
    void DrawItemDecoration(const TRectF& box, uint64_t row, ItemStyle&, bool, bool) override;
    void OnSelectionChanged(const std::vector<uint64_t>&) override {}

    // Replaces the rows with what the sound system plays now (nothing without one).
    void Refill(soundengine::TSoundInterface* sound);

    std::vector<SoundRow> rows;
};
