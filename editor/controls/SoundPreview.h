// SoundPreview: the sound system through which the path controls play a sound file as a
// preview. The editor installs its sound system at start-up; without one nothing plays.
#pragma once

#include <cstdint>

#include "platform/wxString.h"

class SoundPreviewPlayer {
public:
    virtual ~SoundPreviewPlayer() = default;
    // The id of the playing sound, -1 when it could not start. Volume in decibels (0 full),
    // balance from -100 (left) to 100 (right).
    virtual int32_t PlayPreview(const wxString& path, int32_t volume, int32_t balance) = 0;
    virtual void StopPreview(int32_t id) = 0;
    // Whether the sound of the id still plays; a finished sound no longer counts.
    virtual bool IsPreviewPlaying(int32_t id) = 0;
};

// Null uninstalls; the player is not owned.
void SetSoundPreviewPlayer(SoundPreviewPlayer* player);
SoundPreviewPlayer* GetSoundPreviewPlayer();
