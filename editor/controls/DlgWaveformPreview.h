// DlgWaveformPreview: a sound file shown large, with its format line and a close button. A
// click into the waveform plays the sound from there; closing the dialog stops every preview
// voice of the editor.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "gui/widgets/Dialog.h"

class AudioWaveformComponent;
class BaseContainer;

namespace soundengine {
class AudioSourceBus;
}

class DlgWaveformPreview : public Dialog {
public:
    explicit DlgWaveformPreview(const std::string& path);
    ~DlgWaveformPreview() override;

    // False when the file is no sound that loads: such a dialog is never shown.
    bool IsLoaded() const { return loaded; }
    AudioWaveformComponent* GetWaveform() const { return waveform; }
    const std::string& GetDescription() const { return description; }
    // Starts a voice on a copy of the sound at the position (milliseconds).
    void PlayFrom(int32_t position);

private:
    AudioWaveformComponent* waveform;
    std::function<void(int32_t)> playFromPosition;
    std::unique_ptr<soundengine::AudioSourceBus> source;
    std::string description;
    bool loaded = false;
};

// Opens the dialog modally over the root, 0.8 times as wide as it; nothing for a file that
// does not load.
void OpenWaveformPreview(BaseContainer* root, const std::string& path);
