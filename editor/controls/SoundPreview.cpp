/*
 * Keeps the installed preview player in one pointer, null until set.
 */
#include "editor/controls/SoundPreview.h"

namespace {
SoundPreviewPlayer* installed = nullptr;
} // namespace

void SetSoundPreviewPlayer(SoundPreviewPlayer* player) {
    installed = player;
}

SoundPreviewPlayer* GetSoundPreviewPlayer() {
    return installed;
}
