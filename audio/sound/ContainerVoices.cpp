// The container voice lists.
#include "audio/sound/ContainerVoices.h"

#include "audio/sound/AudioVoice.h"
#include "platform/TMutex.h"

namespace soundengine {

// Keeps two lists of raw voice pointers, one for voices in use and one for finished voices
// awaiting deletion. An update pass moves a voice from the first to the second once its Update
// returns 0, and frees nothing itself. The lists own their voices, so code that takes a pointer
// out must delete it or hand it on.
std::vector<AudioVoice*>& ContainerVoices() {
    static std::vector<AudioVoice*> voices;
    return voices;
}

TMutex& ContainerVoicesLock() {
    static TMutex lock;
    return lock;
}

std::vector<AudioVoice*>& RetiredVoices() {
    static std::vector<AudioVoice*> voices;
    return voices;
}

TMutex& RetiredVoicesLock() {
    static TMutex lock;
    return lock;
}

void UpdateContainerVoices(bool mainThread) {
    TMutexLock lock(ContainerVoicesLock());
    auto& voices = ContainerVoices();
    for (size_t i = 0; i < voices.size();) {
        AudioVoice* voice = voices[i];
        // A voice of the other side is skipped before its Update is called. The index moves on
        // only here, because an erase shifts the next voice into slot i.
        if (voice->RendersOnMainThread() != mainThread || voice->Update() != 0) {
            ++i;
            continue;
        }
        voices.erase(voices.begin() + static_cast<std::ptrdiff_t>(i));
        TMutexLock retired(RetiredVoicesLock());
        RetiredVoices().push_back(voice);
    }
}

void CollectFinishedVoices() {
    UpdateContainerVoices(true);
}

void DeleteContainerVoices() {
    TMutexLock lock(ContainerVoicesLock());
    for (AudioVoice* voice : ContainerVoices())
        delete voice;
    ContainerVoices().clear();
    // Voices the audio thread retired after the main thread's last collection.
    TMutexLock retired(RetiredVoicesLock());
    for (AudioVoice* voice : RetiredVoices())
        delete voice;
    RetiredVoices().clear();
}

} // namespace soundengine
