// Sound item operations over the item's voice.
#include "audio/sound/TFFMPEGSoundItem.h"

namespace soundengine {

// Forwards operations to the item's voice and copes with having none: commands do nothing, and
// position and length answer -1. The voice gets percent times 0.01 times the fade factor, so
// volume 50 at factor 0.5 becomes 0.25.
TFFMPEGSoundItem::~TFFMPEGSoundItem() {
    if (voice) voice->Stop();
}

void TFFMPEGSoundItem::Play() {
    if (voice) voice->Resume();
}

void TFFMPEGSoundItem::Stop() {
    if (voice) voice->Stop();
}

void TFFMPEGSoundItem::ApplyVolume() {
    if (voice) voice->SetVolume(volume * 0.01f * fadeFactor);
}

// Leaves volume and fadeFactor as they are, so ApplyVolume can bring the level back.
void TFFMPEGSoundItem::Silence() {
    if (voice) voice->SetVolume(0);
}

void TFFMPEGSoundItem::SetFadeFactor(float factor) {
    fadeFactor = factor;
    if (voice) voice->SetVolume(volume * 0.01f * factor);
}

bool TFFMPEGSoundItem::IsPlaying() const {
    return voice && voice->state == AudioVoice::kPlaying;
}

int32_t TFFMPEGSoundItem::GetOffset() const {
    return voice ? static_cast<int32_t>(voice->GetPosition()) : -1;
}

int32_t TFFMPEGSoundItem::GetDuration() const {
    return voice ? static_cast<int32_t>(voice->GetDuration()) : -1;
}

bool TFFMPEGSoundItem::IsLooping() const {
    return voice && voice->IsLooping();
}

void TFFMPEGSoundItem::Pause() {
    if (voice) voice->Pause();
}

} // namespace soundengine
