#include "editor/app/EditorSound.h"

#include <memory>

#include "audio/sound/TSoundFFMPEG.h"
#include "editor/objects/FieldHelpers.h"
#include "editor/objects/TEditableAnimation.h"

namespace {
std::unique_ptr<soundengine::TSoundFFMPEG>& EditorSoundSystem() {
    static std::unique_ptr<soundengine::TSoundFFMPEG> sound;
    return sound;
}
} // namespace

void StartEditorSound() {
    auto& sound = EditorSoundSystem();
    if (sound) return;
    sound = std::make_unique<soundengine::TSoundFFMPEG>();
    sound->LoadMixers(GetEditorGame());
    SetEditableAnimationSound(sound.get());
}

void StopEditorSound() {
    SetEditableAnimationSound(nullptr);
    EditorSoundSystem().reset();
}

void UpdateEditorSound() {
    if (auto& sound = EditorSoundSystem()) sound->Update();
}

void EditorSoundProjectReplaced() {
    if (auto& sound = EditorSoundSystem()) {
        sound->RemoveAllSounds();
        sound->LoadMixers(GetEditorGame());
    }
}
