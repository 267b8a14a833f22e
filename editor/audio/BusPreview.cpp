// Starting and stopping the bus page's previews.
#include "editor/audio/BusPreview.h"

#include <algorithm>
#include <memory>

#include "audio/bus/BusFactory.h"
#include "audio/sound/AudioVoice.h"
#include "audio/sound/ContainerVoices.h"
#include "editor/audio/AudioBusPageState.h"
#include "platform/TMutex.h"

using namespace soundengine;

// StartBusPreview calls this before it takes ContainerVoicesLock itself, so the old voices are
// gone before the new one enters the list.
void StopAllPreviews() {
    DeleteContainerVoices();
}

AudioVoice* StartBusPreview(const AudioBusPageState& state, int32_t positionMs) {
    if (!state.containerRuntime && state.currentContainer.IsEmpty()) return nullptr;
    // The return above leaves a running preview playing; once past this line it is stopped, even
    // if no tree can be built.
    StopAllPreviews();
    std::unique_ptr<AudioBus> tree =
        state.containerRuntime ? state.containerRuntime->Clone() : BuildBusTree(state.currentContainer);
    if (!tree) return nullptr;
    auto voice = std::make_unique<AudioVoice>(std::move(tree));
    voice->busObject = state.containerRuntime ? state.selectedBus : state.currentContainer;
    if (state.mixerRuntime) voice->SetMixer(state.mixerRuntime.get());
    if (positionMs > 0) voice->Seek(positionMs);
    TMutexLock lock(ContainerVoicesLock());
    // The unique_ptr keeps the voice until the list has taken its pointer, so a push_back that
    // throws still frees it.
    ContainerVoices().push_back(voice.get());
    return voice.release();
}

// Compares addresses only and never follows the pointer, so a voice that was already deleted can
// be asked about.
bool IsPreviewPlaying(const AudioVoice* voice) {
    const auto& voices = ContainerVoices();
    return voice && std::find(voices.begin(), voices.end(), voice) != voices.end();
}
