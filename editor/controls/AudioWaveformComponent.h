// AudioWaveformComponent: a sound file's waveform, loaded on the first draw after SetFile.
// A click while no voice sounds asks its owner to play from the clicked position; a click
// while voices sound stops the voice it follows. That voice's play position is drawn as a
// cursor with its time. The wheel zooms horizontally.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "gui/core/Component.h"
#include "gui/core/CssSkinnedObject.h"

namespace soundengine {
class AudioSourceBus;
class AudioVoice;
}

// A voice on a copy of the sound, started at the position (milliseconds) and put into the
// active-voice list, which owns it.
soundengine::AudioVoice* StartPreviewVoice(const soundengine::AudioSourceBus& source, int32_t position);

class AudioWaveformComponent : public Component, public CssSkinnedObject {
public:
    AudioWaveformComponent();
    ~AudioWaveformComponent() override;

    bool HandleEvent(Event* event) override;
    void Draw() override;
    void Fit() override;

    // Stores the path in native form; the waveform is read again at the next draw.
    void SetFile(const std::string& path);
    // Height 30 instead of 200 (plus padding).
    void SetCompact(bool on);
    // Called with a position in milliseconds; not owned, may be none.
    std::function<void(int32_t)>* playFromPosition = nullptr;
    // The voice whose position is drawn: none, or one that was in the active-voice list.
    soundengine::AudioVoice* currentVoice = nullptr;

    // The voice, when it is still in the active-voice list; else none, and forgotten.
    soundengine::AudioVoice* LiveCurrentVoice();
    // Stops and deletes the followed voice when it is still in the list; none is followed after.
    void StopCurrentVoice();
    // The position in milliseconds under an x in the component's own coordinates.
    int32_t PositionAt(float x) const;
    float GetZoom() const { return zoom; }
    int64_t GetDuration() const { return duration; }
    bool IsLoaded() const { return loaded; }

private:
    void Load();
    void Click(float x);

    std::string path;
    bool loaded = false;
    bool compact = false;
    float zoom = 1;
    // Two peaks (highest, lowest) per block of 64 frames.
    std::vector<int16_t> peaks;
    int32_t sampleRate = 0;
    int64_t duration = 0;
};
