/*
 * Keeps the editor's single sound system and lends it to two users: the editable animations get
 * its bare pointer, the sound previews reach it through a player object. StartEditorSound creates
 * it and StopEditorSound destroys it; while there is none, updates and project changes do nothing
 * and a preview answers -1.
 */
#include "editor/app/EditorSound.h"

#include <memory>

#include "audio/sound/TSoundFFMPEG.h"
#include "data/game/TQuelvarineGame.h"
#include "editor/controls/SoundPreview.h"
#include "editor/objects/FieldHelpers.h"
#include "editor/objects/TEditableAnimation.h"

namespace {
// Previews play as sounds (not music), so that the project's music keeps its own slot.
constexpr int32_t kPreviewSoundKind = 1;

std::unique_ptr<soundengine::TSoundFFMPEG>& EditorSoundSystem() {
    static std::unique_ptr<soundengine::TSoundFFMPEG> sound;
    return sound;
}

class EditorPreviewPlayer : public SoundPreviewPlayer {
public:
    int32_t PlayPreview(const wxString& path, int32_t volume, int32_t balance) override {
        auto& sound = EditorSoundSystem();
        return sound ? sound->StartSound(path, TQelObjRef(), volume, balance, false, kPreviewSoundKind, 0, 0) : -1;
    }
    void StopPreview(int32_t id) override {
        if (auto& sound = EditorSoundSystem()) sound->StopSound(id);
    }
    bool IsPreviewPlaying(int32_t id) override {
        auto& sound = EditorSoundSystem();
        if (!sound) return false;
        // Ended voices are dropped first, so that a preview that has just run out is not reported
        // as still playing.
        sound->Update();
        return sound->IsPlaying(id);
    }
};

EditorPreviewPlayer previewPlayer;
} // namespace

void StartEditorSound() {
    auto& sound = EditorSoundSystem();
    // A second start keeps the running system, and with it the pointer already lent out.
    if (sound) return;
    sound = std::make_unique<soundengine::TSoundFFMPEG>();
    sound->LoadMixers(GetEditorGame());
    SetEditableAnimationSound(sound.get());
    SetSoundPreviewPlayer(&previewPlayer);
}

void StopEditorSound() {
    // Both users are detached before the reset, since the animations would otherwise hold a
    // pointer to a deleted object.
    SetSoundPreviewPlayer(nullptr);
    SetEditableAnimationSound(nullptr);
    EditorSoundSystem().reset();
}

void UpdateEditorSound() {
    if (auto& sound = EditorSoundSystem()) sound->Update();
}

void EditorSoundProjectReplaced() {
    if (auto& sound = EditorSoundSystem()) {
        // Voices of the old project go before the mixers are replaced.
        sound->RemoveAllSounds();
        sound->LoadMixers(GetEditorGame());
    }
}
