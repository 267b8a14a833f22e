// SyncTracks: the clip lanes of the sync editor, 100 pixels a lane. Clips are moved (snapped
// to the beat grid unless Shift is held), trimmed at either edge with the sound kept in place,
// added for a child from the context menu and removed. Each clip shows the waveform of its
// child's sound from its source offset on, or in greys the first sound of a container child.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "gui/core/Component.h"
#include "gui/core/CssSkinnedObject.h"

class SyncBusEditor;
class WaveformData;

namespace soundengine {
class AudioBus;
class AudioSourceBus;
struct SyncTrack;
} // namespace soundengine

// The bus itself when it plays a sound file, otherwise the first such bus among the children
// of a container, searched in order and depth first.
soundengine::AudioSourceBus* FindFirstSourceBus(soundengine::AudioBus* bus);

class SyncTracks : public CssSkinnedObject, public Component {
public:
    enum Mode : int32_t { kNothing = -1, kLeftEdge = 0, kRightEdge = 1, kBody = 2 };
    static constexpr double kMinimumLength = 0.01;
    static constexpr int32_t kLaneHeight = 100;

    explicit SyncTracks(SyncBusEditor& editor);
    ~SyncTracks() override;

    bool HandleEvent(Event* event) override;
    void Draw() override;

    // A clip of the child at the time: as long as the child's sound, else 4 seconds.
    void AddClip(int32_t child, int32_t lane, double time);
    // Forgets every clip's waveform (another bus is shown).
    void ClearWaveforms();
    // One waveform per clip index, asked for as the clips come: none for a clip whose child
    // plays no sound. The clips' summaries are read off the GUI thread; a clip draws its
    // waveform once its summary is there.
    void CompleteWaveforms();

    std::vector<std::unique_ptr<WaveformData>> waveforms;

    int32_t hovered = -1;
    int32_t mode = kNothing;
    int32_t current = -1;
    bool dragging = false;
    int32_t lastX = 0;
    // Unsnapped position during a move.
    double draggedPosition = 0;

private:
    void Hover(int32_t x, int32_t y);
    void Drag(Event& event);
    void OpenMenu(int32_t x, int32_t y);
    // True when the waveform is drawn; asks for another frame while its summary is read.
    bool DrawWaveform(WaveformData& waveform, const soundengine::SyncTrack& clip, float x);
    static int32_t LaneAt(int32_t y) { return y / kLaneHeight; }
    SyncBusEditor& editor;
};
