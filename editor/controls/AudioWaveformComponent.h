// AudioWaveformComponent: a sound file's waveform, asked for on the first draw after SetFile
// and shown once the summary worker has read it; views of one file share its summary.
// A click while no voice sounds asks its owner to play from the clicked position; a click
// while voices sound stops the voice it follows. That voice's play position is drawn as a
// cursor with its time. The wheel zooms horizontally.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "gui/core/Component.h"
#include "gui/core/CssSkinnedObject.h"

class SharedWaveformSummary;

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
    // The file's length in milliseconds; 0 until its summary is read.
    int64_t GetDuration() const;
    bool IsLoaded() const { return loaded; }
    // The file's summary, none before the first draw after SetFile; it may still be in the making.
    const std::shared_ptr<const SharedWaveformSummary>& GetSummary() const { return summary; }

private:
    void Click(float x);
    // The summary's peaks when it is read, else none (and another frame is asked for).
    const SharedWaveformSummary* ShownSummary() const;

    std::string path;
    bool loaded = false;
    bool compact = false;
    float zoom = 1;
    // The file's peaks: two (highest, lowest) per block of 64 frames.
    std::shared_ptr<const SharedWaveformSummary> summary;
    // The summary before SetFile, held until the next draw asks for the new one: a page that
    // loads the same file again shows it at once instead of reading it again.
    std::shared_ptr<const SharedWaveformSummary> previous;
};
